// The level bot's way finding: searches over the map's tiles to a goal and to a place a
// walled-off target can be shot from.
#include "BotSetUp.h"

#include <algorithm>

#include "BotMap.h"
#include "map/HTMXTiledMap.h"

namespace levelbot {

// Which tiles are open (their centre walkable), once per battle: walls do not move.
void BattlePilot::makeOpenTiles(const HTMXTiledMap* map)
{
    const int columns = map->getColumns(), rows = map->getRows();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    const int cells = columns * rows;
    if (static_cast<int>(openTiles_.size()) == cells) return;
    openTiles_.assign(static_cast<size_t>(cells), 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            openTiles_[static_cast<size_t>(row * columns + column)] =
                walkable(map, engine::Vec2((static_cast<float>(column) + 0.5f) * tw, (static_cast<float>(row) + 0.5f) * th));
}

// The walk to a goal round every wall: a breadth-first search over the map's tiles (an open
// tile's centre is walkable) from the goal, redone a few times a second; the hero heads for
// the tile three steps down the search's distances from its own.
engine::Vec2 BattlePilot::waypointToward(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& goal)
{
    const int columns = map->getColumns(), rows = map->getRows();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    if (columns <= 0 || rows <= 0 || tw <= 0 || th <= 0) return goal;
    const int cells = columns * rows;
    makeOpenTiles(map);
    auto cellOf = [&](const engine::Vec2& p) {
        const int column = std::clamp(static_cast<int>(p.x / tw), 0, columns - 1);
        const int row = std::clamp(static_cast<int>(p.y / th), 0, rows - 1);
        return row * columns + column;
    };
    const int goalCell = cellOf(goal);
    if (goalCell != searchedGoalCell_ || frame_ >= nextSearch_) {
        searchedGoalCell_ = goalCell;
        nextSearch_ = frame_ + 15;
        tileSteps_.assign(static_cast<size_t>(cells), -1);
        searchQueue_.clear();
        tileSteps_[static_cast<size_t>(goalCell)] = 0;
        searchQueue_.push_back(goalCell);
        for (size_t head = 0; head < searchQueue_.size(); ++head) {
            const int cell = searchQueue_[head];
            const int column = cell % columns, row = cell / columns;
            const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
                const int other = n[1] * columns + n[0];
                if (tileSteps_[static_cast<size_t>(other)] >= 0 || !openTiles_[static_cast<size_t>(other)]) continue;
                tileSteps_[static_cast<size_t>(other)] = tileSteps_[static_cast<size_t>(cell)] + 1;
                searchQueue_.push_back(other);
            }
        }
    }
    int cell = cellOf(at);
    if (tileSteps_[static_cast<size_t>(cell)] < 0) return goal;  // no way known: straight on
    for (int step = 0; step < 3 && tileSteps_[static_cast<size_t>(cell)] > 0; ++step) {
        const int column = cell % columns, row = cell / columns;
        int best = cell;
        const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
            const int other = n[1] * columns + n[0];
            const int steps = tileSteps_[static_cast<size_t>(other)];
            if (steps >= 0 && steps < tileSteps_[static_cast<size_t>(best)]) best = other;
        }
        if (best == cell) break;
        cell = best;
    }
    if (tileSteps_[static_cast<size_t>(cell)] == 0) return goal;
    return engine::Vec2((static_cast<float>(cell % columns) + 0.5f) * tw, (static_cast<float>(cell / columns) + 0.5f) * th);
}

// The walk to a place the target can be shot from: a breadth-first search over the open
// tiles from the hero's, to the nearest one with no bullet wall between it and the target
// (and not on top of it), redone a few times a second; the hero heads for the tile three
// steps along the way there.
engine::Vec2 BattlePilot::waypointToFiringSpot(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& target)
{
    const int columns = map->getColumns(), rows = map->getRows();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    if (columns <= 0 || rows <= 0 || tw <= 0 || th <= 0) return target;
    makeOpenTiles(map);
    const int cells = columns * rows;
    auto centre = [&](int cell) {
        return engine::Vec2((static_cast<float>(cell % columns) + 0.5f) * tw, (static_cast<float>(cell / columns) + 0.5f) * th);
    };
    const int start = std::clamp(static_cast<int>(at.y / th), 0, rows - 1) * columns +
                      std::clamp(static_cast<int>(at.x / tw), 0, columns - 1);
    if (frame_ >= nextSpotSearch_) {
        nextSpotSearch_ = frame_ + 15;
        spotStep_ = -1;
        spotParent_.assign(static_cast<size_t>(cells), -1);
        searchQueue_.clear();
        spotParent_[static_cast<size_t>(start)] = start;
        searchQueue_.push_back(start);
        int spot = -1;
        for (size_t head = 0; head < searchQueue_.size() && head < 1500 && spot < 0; ++head) {
            const int cell = searchQueue_[head];
            const engine::Vec2 c = centre(cell);
            const float d = c.distance(target);
            if (cell != start && d > 70.0f && d < 600.0f && !wallBetween(map, c, target, true, walls_)) {
                spot = cell;
                break;
            }
            const int column = cell % columns, row = cell / columns;
            const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
                const int other = n[1] * columns + n[0];
                if (spotParent_[static_cast<size_t>(other)] >= 0 || !openTiles_[static_cast<size_t>(other)]) continue;
                spotParent_[static_cast<size_t>(other)] = cell;
                searchQueue_.push_back(other);
            }
        }
        if (spot >= 0) {
            // Back from the spot to the tile three steps from the hero's.
            int steps = 0;
            for (int cell = spot; cell != start; cell = spotParent_[static_cast<size_t>(cell)]) ++steps;
            int cell = spot;
            for (int i = 0; i < steps - 3; ++i) cell = spotParent_[static_cast<size_t>(cell)];
            spotStep_ = cell;
        }
    }
    return spotStep_ >= 0 ? centre(spotStep_) : target;
}

} // namespace levelbot
