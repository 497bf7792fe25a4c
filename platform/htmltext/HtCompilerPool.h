#pragma once
// Compilers are reused: a text component takes one when it starts and gives it back when it goes.
#include <memory>

class HtCompiler;

struct HtCompilerPool {
    static std::shared_ptr<HtCompiler> GetCompiler();
    // The compiler is cleared and kept for the next taker.
    static void ReturnCompiler(std::shared_ptr<HtCompiler> compiler);
    static size_t freeCount();
};
