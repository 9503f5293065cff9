// A fresh buffer's pages are faulted in beside, each by one write at its start and nothing else, for
// sizes that are and are not whole pages.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "platform/Async.h"
#include "platform/backends/sdl/PageWarmer.h"

namespace {

size_t Resident(void* at, size_t size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((size + page - 1) / page);
    if (mincore(at, size, in.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

TEST(PageWarmer, FaultsInEveryPageOfAFreshMappingAndWritesOnlyTheirFirstBytes) {
    if (!plat::kHasThreads || sysconf(_SC_PAGESIZE) != 4096) GTEST_SKIP() << "warms on threads, 4 KB pages";
    for (const size_t size :
         {size_t{4096}, size_t{3 * 4096 + 100}, size_t{257 * 4096}, size_t{2000 * 4096 + 1}}) {
        const size_t pages = (size + 4095) / 4096;
        void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(at, MAP_FAILED);
        EXPECT_EQ(Resident(at, size), 0u) << size;
        plat::PageWarmer warm;
        warm.Start(at, size);
        warm.Finish();
        EXPECT_EQ(Resident(at, size), pages) << size;
        munmap(at, size);

        // Over bytes already set, only the first of each page changes (to 0).
        std::vector<unsigned char> bytes(size, 0xAB);
        plat::PageWarmer first, taker;
        first.Start(bytes.data(), size);
        taker.TakeFrom(first);  // a buffer changing hands: the taker finishes the warm
        taker.Finish();
        size_t zero = 0, other = 0;
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] == 0) ++zero;
            if (bytes[i] != 0 && bytes[i] != 0xAB) ++other;
        }
        EXPECT_EQ(zero, pages) << size;
        EXPECT_EQ(other, 0u) << size;
        for (size_t p = 0; p < pages; ++p) EXPECT_EQ(bytes[p * 4096], 0) << size << " page " << p;
    }
}

}  // namespace
