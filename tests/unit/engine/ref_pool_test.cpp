/*
 * Checks reference counting and the autorelease pool by counting destructor runs. Test objects add
 * to a counter owned by the test, which stays readable after the object is gone. The pool is the
 * process-wide current one, so tests that fill it also clear it before they end.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "recording_script_engine.h"

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* deaths) : _deaths(deaths) {}
    ~Counted() override { ++*_deaths; }
    // Points to the test's counter, which must outlive the object.
    int* _deaths;
};

engine::AutoreleasePool* pool() { return engine::PoolManager::getInstance()->getCurrentPool(); }

TEST(RefTest, IdsAreUniqueAndLuaIdStartsAtZero) {
    int deaths = 0;
    Counted* a = new Counted(&deaths);
    Counted* b = new Counted(&deaths);
    EXPECT_NE(a->_ID, b->_ID);
    EXPECT_EQ(a->_luaID, 0);
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, LastReleaseDestroysAndTellsTheScriptEngine) {
    RecordingScriptEngine script;
    int deaths = 0;
    // A new object starts with one reference, owned by its creator, so retain brings the count to
    // 2.
    Counted* object = new Counted(&deaths);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(script.dropped.empty());
    object->release();
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(script.dropped.size(), 1u);
    // Compares the address alone, since the object no longer exists.
    EXPECT_EQ(script.dropped[0], object);
}

TEST(AutoreleasePoolTest, DrainReleasesOncePerAutorelease) {
    int deaths = 0;
    Counted* kept = new Counted(&deaths);
    kept->retain();
    // Hands one of the two references to the pool, so the drain leaves a count of 1.
    kept->autorelease();
    Counted* twice = new Counted(&deaths);
    twice->retain();
    twice->autorelease();
    // The pool holds the object twice and releases it twice, which uses up the references from
    // both new and retain.
    twice->autorelease();
    EXPECT_TRUE(pool()->contains(kept));

    pool()->clear();
    EXPECT_EQ(deaths, 1);  // `twice` lost both references
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(pool()->size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// An object whose destruction autoreleases another must not corrupt the drain.
TEST(AutoreleasePoolTest, DestructorThatAutoreleasesDuringDrain) {
    int deaths = 0;
    struct Chained : engine::Ref {
        Chained(engine::Ref* next, int* deaths) : _next(next), _deaths(deaths) {}
        ~Chained() override {
            // Passes the only reference to the next object on to the pool while the pool is being
            // cleared.
            _next->autorelease();
            ++*_deaths;
        }
        engine::Ref* _next;
        int* _deaths;
    };
    Counted* second = new Counted(&deaths);
    (new Chained(second, &deaths))->autorelease();
    // Destroys just the first object. The one it autoreleased must wait in the pool for the next
    // clear, which then brings the count to 2.
    pool()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(pool()->contains(second));
    pool()->clear();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
