// GameWorld's progress rule for the win dialog's "next" button: which level comes next.
#include "data/GameWorld.h"

void GameWorld::selectNextLevel()
{
    if (m_nCurSmallLevel != kSmallLevels - 1) {
        m_nCurSmallLevel += 1;
    } else if (m_nCurBigLevel != kBigLevels - 1) {
        m_nCurBigLevel += 1;
        m_nCurSmallLevel = 0;
    }
    // The last small level of the last big level stays selected.
}
