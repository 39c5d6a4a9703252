// The number reader and the view splitter run on every subterm at every pixel: they must not
// touch the heap. Counting global allocations pins that.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "arith/bruch.h"
#include "arith/texte.h"

namespace {
std::atomic<long> gAllokationen{0};
}

void* operator new(std::size_t n) {
    ++gAllokationen;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(HeisserPfad, NumberReaderAndViewSplitterDoNotAllocate) {
    const std::string lang = "123456789012345678901234567890.123456789012345678901234567890E-12";
    const std::string termtext = "p(x;1;2;3);sin(x*(x-1;2));" + std::string(200, 'y') + ";2x";
    Extended w = 0;
    int pos = 0;
    std::size_t stuecke = 0;
    const long vorher = gAllokationen.load();
    for (int i = 0; i < 100; ++i) {
        Zahlleser(lang, w, pos);
        Zahlleser("2exp(x)", w, pos);
        Zahlleser("  -1.5e+300", w, pos);
        std::string_view rest = termtext;
        while (!rest.empty()) {
            Abspalten(rest, ';');
            ++stuecke;
        }
    }
    const long nachher = gAllokationen.load();
    {
        // The counter itself must be live, or the check above could never fail.
        std::string probe(100, 'a');
        EXPECT_GT(gAllokationen.load(), nachher);
    }
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(stuecke, 400u);
    EXPECT_TRUE(Zahlleser(lang, w, pos));
}

}  // namespace
