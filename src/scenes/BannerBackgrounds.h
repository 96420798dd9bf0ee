#pragma once

namespace nm {

class UiBuilder;

// The backgrounds drawn behind the small banner (top right) and the MREC (bottom right), each on
// a canvas of its own that lays out in screen pixels, sized to its banner by the screen's dpi.
void buildBannerBackgrounds(UiBuilder& ui);

}  // namespace nm
