/*
 * Checks DeadZone::Step against a table. Each row steps a fresh Travel through its moves with a
 * fixed anchor and radius, then compares the index of the first move Step rejects with the
 * expected one. Travel carries state from one Step to the next, so the rows test how successive
 * moves add up.
 */
#include "DeadZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Move {
    int32_t x, y;
};

// Each row: the radius, the anchor, the moves the hook reports in turn (the pointer
// held at the anchor), and the first move that leaves the zone (-1: none does).
struct Row {
    const char* what;
    int32_t radius;
    Move anchor;
    std::vector<Move> moves;
    int firstOut;
};

std::vector<Move> Repeat(std::vector<Move> pattern, int times)
{
    std::vector<Move> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

TEST(DeadZone, MeasuresTheTravelOfTheMovesHeldBack)
{
    // In "on the edge", the offsets from the anchor add up to (12,0), (12,0), (0,0), then
    // (-12,-1). A length of exactly the radius therefore stays in, and the fourth move, index 3,
    // is the first one out.
    const Row rows[] = {
        {"a one-pixel jitter, all night", 12, {500, 400}, Repeat({{501, 400}, {499, 400}, {500, 401}, {500, 399}}, 1000), -1},
        {"a slow drift one pixel at a time", 12, {500, 400}, Repeat({{501, 400}}, 20), 12},
        {"on the edge", 12, {500, 400}, {{512, 400}, {500, 400}, {488, 400}, {488, 399}}, 3},
        {"diagonal inside, then past", 12, {0, 0}, {{8, 8}, {1, 1}}, 1},
        {"a monitor left of and above the primary", 12, {-1920, -300}, Repeat({{-1919, -301}, {-1921, -299}}, 50), -1},
        {"a step across the whole coordinate range", 12, {INT32_MIN, INT32_MAX}, {{INT32_MAX, INT32_MIN}}, 0},
        {"no zone: only no move at all stays", 0, {10, 10}, {{10, 10}, {11, 10}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DeadZone::Travel travel;
        int firstOut = -1;
        // Stops at the first rejection; later moves are never stepped.
        for (size_t i = 0; i < row.moves.size() && firstOut < 0; ++i) {
            if (!DeadZone::Step(travel, row.anchor.x, row.anchor.y, row.moves[i].x, row.moves[i].y, row.radius))
                firstOut = static_cast<int>(i);
        }
        EXPECT_EQ(row.firstOut, firstOut);
    }
}

}  // namespace
