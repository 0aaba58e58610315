#pragma once

namespace engine {

// Base of every reference-counted engine object. An object starts with one
// reference owned by its creator; release() of the last one deletes it.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

    // Unique per process, given at construction; never reused.
    unsigned int _ID;
    // 0 until the object is first pushed to a script, then equal to _ID.
    int _luaID;
    // 0, or the number under which a Lua state last cached this object's user
    // datum (see manual/rooted_box.h). What that state's registry holds under it
    // is the only judge: the number may since have been given back, taken by
    // another object, or been given by another state.
    int _scriptDatumKey;

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int _referenceCount;
};

}  // namespace engine
