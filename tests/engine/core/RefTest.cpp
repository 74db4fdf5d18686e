/*
 * Checks the reference counts shared by objects, Ref, RefMap and the release pool. A new object
 * starts at one, a count the pool takes over for autoreleased objects and gives up in drain(); Ref
 * and RefMap add their own.
 */
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RefMap.h"
#include "engine/core/ReleasePool.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Object {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    // Destruction is seen through the caller's counter, which must outlive the object.
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

TEST(ReleasePool, FactoryObjectLivesUntilDrainUnlessRetained)
{
    int deaths = 0;
    Counted* dropped = engine::makeAutoreleased<Counted>(&deaths);
    engine::Ref<Counted> kept = engine::makeAutoreleased<Counted>(&deaths);
    // The pool's count alone; kept has a second from its Ref. After the drain dropped is dangling
    // and must not be touched.
    EXPECT_EQ(dropped->refCount(), 1);
    EXPECT_EQ(kept->refCount(), 2);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->refCount(), 1);
    kept.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(ReleasePool, DestructorThatAutoreleasesIsDrainedInTheSameCall)
{
    int deaths = 0;
    struct Chain : engine::Object {
        Chain(int* d, engine::Object* next) : deaths(d), next(next) {}
        ~Chain() override { ++*deaths; if (next) next->autorelease(); }
        int* deaths;
        engine::Object* next;
    };
    // tail stays out of the pool until the head's destructor puts it there in mid-drain, so drain
    // must carry on until the pool is empty.
    auto* tail = new Chain(&deaths, nullptr);
    engine::makeAutoreleased<Chain>(&deaths, tail);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(engine::ReleasePool::shared().size(), 0u);
}

TEST(RefMap, HoldsAReferenceAndDropsUnused)
{
    int deaths = 0;
    engine::RefMap<Counted> map;
    map.set("a", engine::makeAutoreleased<Counted>(&deaths));
    engine::Ref<Counted> held = engine::makeAutoreleased<Counted>(&deaths);
    map.set("b", held.get());
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    // After the drain "a" has only the map's count and goes, while "b" is also held outside and
    // stays.
    EXPECT_EQ(map.removeUnused(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(map.find("a"), nullptr);
    EXPECT_EQ(map.find("b"), held.get());
}

} // namespace
