#pragma once

#include <list>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Particle3D {
    Vec3 position;
};

// Data made once and handed out again: a datum is active from createData
// until it is locked back.
template <class T>
class DataPool {
public:
    using PoolList = std::list<T*>;

    // An unused datum made active, or null when none is left.
    T* createData() {
        if (_unused.empty()) return nullptr;
        T* data = _unused.front();
        _unused.pop_front();
        _active.push_back(data);
        return data;
    }
    void lockAllDatas() {
        _unused.splice(_unused.end(), _active);
    }
    void addData(T* data) { _unused.push_back(data); }
    const PoolList& getActiveDataList() const { return _active; }
    const PoolList& getUnActiveDataList() const { return _unused; }
    bool empty() const { return _active.empty(); }

private:
    PoolList _active;
    PoolList _unused;
};

using ParticlePool = DataPool<Particle3D>;

// A 3D particle system: while it runs, each update emits particles until the
// quota is active; stopping takes every particle back.
class ParticleSystem3D : public Node {
public:
    static ParticleSystem3D* create();

    void setParticleQuota(unsigned int quota);
    unsigned int getParticleQuota() const { return _quota; }
    void startParticleSystem();
    void stopParticleSystem();
    bool isRunningParticleSystem() const { return _started; }
    ParticlePool* getParticlePool() { return &_pool; }
    void update(float delta) override;

private:
    std::vector<std::unique_ptr<Particle3D>> _particles;
    ParticlePool _pool;
    unsigned int _quota = 0;
    bool _started = false;
};

}  // namespace engine
