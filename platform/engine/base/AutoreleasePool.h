#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects handed to the pool lose one reference when the pool is drained:
// the director drains it once per frame, tests on demand.
class AutoreleasePool {
public:
    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

class PoolManager {
public:
    static PoolManager* getInstance();
    AutoreleasePool* getCurrentPool() { return &_pool; }

private:
    AutoreleasePool _pool;
};

}  // namespace engine
