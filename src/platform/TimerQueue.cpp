/*
 * Files each entry by whether a drain is running, numbering pushes so equal due times fire in push
 * order.
 */
#include "platform/TimerQueue.h"

namespace nm {

void TimerQueue::push(double due, uint64_t id, uint32_t seq) {
    Entry e{due, order_++, id, seq};
    if (draining_) {
        pending_.push_back(e);
    } else {
        heap_.push(e);
    }
}

void TimerQueue::clear() {
    heap_ = {};
    pending_.clear();
}

}  // namespace nm
