#include "engine/extension/ParticleSystem3D.h"

#include "engine/base/Create.h"

namespace engine {

ParticleSystem3D* ParticleSystem3D::create() { return createAutoreleased<ParticleSystem3D>(); }

// The pool grows to the quota; a lower quota leaves the extra particles unused.
void ParticleSystem3D::setParticleQuota(unsigned int quota) {
    _quota = quota;
    while (_particles.size() < quota) {
        _particles.push_back(std::make_unique<Particle3D>());
        _pool.addData(_particles.back().get());
    }
}

void ParticleSystem3D::startParticleSystem() {
    if (_started) return;
    _started = true;
    scheduleUpdate();
}

void ParticleSystem3D::stopParticleSystem() {
    if (!_started) return;
    _started = false;
    unscheduleUpdate();
    _pool.lockAllDatas();
}

// New particles start at the system's origin.
void ParticleSystem3D::update(float) {
    if (!_started) return;
    while (_pool.getActiveDataList().size() < _quota) {
        Particle3D* particle = _pool.createData();
        if (!particle) break;
        particle->position = Vec3();
    }
}

}  // namespace engine
