#pragma once

namespace nm {

class GameObject;
class UiBuilder;

// A bar that fills in `seconds` of game time under a loading screen's message, with its
// percentage beside it, so a wait never looks like a still screen.
void buildFakeLoadingBar(UiBuilder& ui, GameObject& panel, double seconds);

}  // namespace nm
