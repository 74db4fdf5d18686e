// Parsing while allocations fail: every failure point gives result 3 and nothing leaks.
#include "SpxFile.h"

#include "engine/core/ReleasePool.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_Result.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// While armed, the allocation with this number (counted from 1) fails; -1 disarms.
long g_failAt = -1;
long g_count = 0;

void* Allocate(std::size_t size)
{
    if (g_failAt >= 0 && ++g_count == g_failAt)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(SPX_DataAllocation, EveryFailedAllocationGivesThree)
{
    const auto bytes = spx_test::soldier().bytes().data;
    int failures = 0;
    for (long k = 1;; ++k) {
        engine::Ref<SPX_Data> data = SPX_Data::Create();
        engine::ReleasePool::shared().drain();   // the Ref keeps it; the pool lets go
        g_count = 0;
        g_failAt = k;
        const int result = data->ParseData(bytes.data(), static_cast<int>(bytes.size()));
        const bool reached = g_count >= k;
        g_failAt = -1;
        if (!reached) {
            EXPECT_EQ(result, SPX_OK);   // every allocation of the parse was tried and passed
            break;
        }
        EXPECT_EQ(result, SPX_ERR_CREATE) << "allocation " << k;
        ++failures;
    }
    EXPECT_GT(failures, 10);
}

} // namespace
