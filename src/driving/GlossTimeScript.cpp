/*
 * Advances the material's gloss time each frame and starts it over once it passes the end.
 */
#include "driving/GlossTimeScript.h"

#include "platform/Material.h"
#include "platform/Time.h"

namespace nm {

void GlossTimeScript::update() {
    glossTime += static_cast<float>(Time::unscaledDeltaTime()) * kSpeed;
    if (glossMaterial) glossMaterial->setFloat("_GlossTime", glossTime);
    if (glossTime > kEnd) glossTime = kRestart;
}

}  // namespace nm
