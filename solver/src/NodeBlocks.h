// The states a search has found, each with the state it was reached from and
// its depth in ticks: the parents that rebuild a route.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plimo::solver {

struct SearchNode {
    std::uint64_t key;
    std::uint32_t parent;  // index of the node it was reached from (the start: 0, itself)
    std::uint32_t depth;   // ticks from the start
};

// In blocks that never move once filled.
class NodeBlocks {
public:
    std::size_t size() const { return size_; }
    const SearchNode& operator[](std::size_t i) const { return blocks_[i >> kBits][i & (kBlock - 1)]; }
    void push_back(const SearchNode& node) {
        if ((size_ & (kBlock - 1)) == 0) blocks_.push_back(std::make_unique_for_overwrite<SearchNode[]>(kBlock));
        blocks_.back()[size_++ & (kBlock - 1)] = node;
    }
    std::size_t Bytes() const { return blocks_.size() * kBlock * sizeof(SearchNode); }

private:
    static constexpr int kBits = 16;
    static constexpr std::size_t kBlock = std::size_t{1} << kBits;
    std::vector<std::unique_ptr<SearchNode[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace plimo::solver
