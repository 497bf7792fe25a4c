#include "platform/htmltext/HtCompilerPool.h"

#include <vector>

#include "platform/htmltext/HtCompiler.h"

namespace {
std::vector<std::shared_ptr<HtCompiler>>& Free() {
    static std::vector<std::shared_ptr<HtCompiler>> free;
    return free;
}
}  // namespace

std::shared_ptr<HtCompiler> HtCompilerPool::GetCompiler() {
    auto& free = Free();
    if (free.empty()) return std::make_shared<HtCompiler>();
    auto c = std::move(free.back());
    free.pop_back();
    return c;
}

void HtCompilerPool::ReturnCompiler(std::shared_ptr<HtCompiler> compiler) {
    if (!compiler) return;
    compiler->Clear();
    // A bounded pool: more than this many idle compilers are let go.
    if (Free().size() < 64) Free().push_back(std::move(compiler));
}

size_t HtCompilerPool::freeCount() { return Free().size(); }
