#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace nm::test {

// A store good enough for engine tests; profile behaviour is tested against the real backends.
class PlainStore : public PrefStore {
  public:
    int getInt(std::string_view k, int d) const override { return read<int>(k, d); }
    float getFloat(std::string_view k, float d) const override { return read<float>(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override {
        return read<std::string>(k, std::string(d));
    }
    std::optional<Value> get(std::string_view k) const override {
        auto it = values_.find(std::string(k));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setInt(std::string_view k, int v) override { values_[std::string(k)] = v; }
    void setFloat(std::string_view k, float v) override { values_[std::string(k)] = v; }
    void setString(std::string_view k, std::string_view v) override {
        values_[std::string(k)] = std::string(v);
    }
    bool hasKey(std::string_view k) const override { return values_.contains(std::string(k)); }
    void deleteKey(std::string_view k) override { values_.erase(std::string(k)); }
    void deleteAll() override { values_.clear(); }
    void save() override {}

  private:
    template <class T>
    T read(std::string_view k, T d) const {
        auto it = values_.find(std::string(k));
        if (it == values_.end()) return d;
        auto* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }
    std::map<std::string, Value> values_;
};

class EngineTest : public ::testing::Test {
  protected:
    void run(double seconds) { advance(engine, clock, seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            engine.frame();
        }
    }

    // Declared before the engine so components may write to it until they are destroyed.
    std::vector<std::string> journal;
    ManualClock clock;
    PlainStore store;
    Engine engine{clock, store};
};

}  // namespace nm::test
