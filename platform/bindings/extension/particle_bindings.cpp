#include "engine/extension/ParticleSystem3D.h"
#include "platform/bindings/extension/extension_classes.h"

namespace bindings::extension {

using engine::ParticlePool;
using engine::ParticleSystem3D;

// The pool and its list are hand-written: the pool is no engine object.
const Class particle_system_3d_class = declare<ParticleSystem3D>("cc.ParticleSystem3D", "cc.Node", {
    function<&ParticleSystem3D::create>("create"),
    method<&ParticleSystem3D::setParticleQuota>("setParticleQuota"),
    method<&ParticleSystem3D::getParticleQuota>("getParticleQuota"),
    method<&ParticleSystem3D::startParticleSystem>("start"),
    method<&ParticleSystem3D::stopParticleSystem>("stop"),
});

const Class particle_pool_class = declare<ParticlePool>("cc.ParticlePool", "", {});

}  // namespace bindings::extension
