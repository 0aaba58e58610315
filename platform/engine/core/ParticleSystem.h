#pragma once

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"

namespace engine {

// Emits up to a fixed number of particles.
class ParticleSystem : public Node, public BlendProtocol {
public:
    int getTotalParticles() const { return _totalParticles; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

protected:
    int _totalParticles = 0;

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

// A particle system that draws each particle as a quad.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null for a count below 1.
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
};

}  // namespace engine
