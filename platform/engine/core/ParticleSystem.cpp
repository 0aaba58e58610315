/*
 * Makes quad particle systems with a fixed particle total, refusing counts below 1 before anything
 * is allocated.
 */
#include "engine/core/ParticleSystem.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    if (numberOfParticles < 1) return nullptr;
    ParticleSystemQuad* system = createAutoreleased<ParticleSystemQuad>();
    if (system) system->_totalParticles = numberOfParticles;
    return system;
}

}  // namespace engine
