/*
 * Creates a streak that stores its fade, segment and stroke settings and shares a texture taken
 * from the director's cache.
 */
#include "engine/core/MotionStreak.h"

#include "engine/core/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path) {
    MotionStreak* streak = createAutoreleased<MotionStreak>();
    if (!streak) return nullptr;
    streak->_fade = fade;
    streak->_minSeg = minSeg;
    streak->_stroke = stroke;
    streak->_color = color;
    streak->_texture = Director::getInstance()->getTextureCache()->addImage(path);
    // The reference keeps the texture alive as long as the streak, whatever the cache does; the
    // destructor gives it back.
    if (streak->_texture) streak->_texture->retain();
    return streak;
}

MotionStreak::~MotionStreak() {
    if (_texture) _texture->release();
}

}  // namespace engine
