/*
 * Runs a spawn door as a chain of states driven by three sources. activeThis takes it from DORMANT
 * to WAKING, update counts the wait down and plays the opening clip, and animationDone turns the
 * end of that clip into SENDING. From then on update sends names from the queue in turn through
 * the manager, until changeToHurt sets DESTROYED. liveCount_ rises with each successful send and
 * falls in enemyRemoved, so both sides must report or the door's limit stops matching the map.
 */
#include "sprite/TempOutDoor.h"

#include "engine/Dictionary.h"
#include "engine/Array.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "extension/animation/MigSpriteNode.h"
#include "platform/MusicHelper.h"
#include "sprite/EnemyManager.h"

TempOutDoor* TempOutDoor::create(engine::Dictionary* object, EnemyManager* manager)
{
    auto* door = new TempOutDoor();
    door->setManager(manager);
    if (door->init(object)) {
        door->autorelease();
        return door;
    }
    delete door;
    return nullptr;
}

bool TempOutDoor::init(engine::Dictionary* object)
{
    if (!ActionSprite::init() || !object) return false;
    setm_nClass_Id(kClassId);
    name_ = object->valueForKey("name")->getString();
    hasData_ = data_.putData(object->valueForKey("plist")->getCString());
    m_nMaxHP = m_nHP = data_.hp;
    engine::retainAssign(m_pAnim, MigSpriteNode::create("mondoor.dat", "mondoor.plist", "anim/", true, "walk_down", 0.1f));
    if (m_pAnim) {
        m_pAnim->setKeyFrameEventHandle(this);
        addChild(m_pAnim);
    }
    m_fHPHeight = kHPBarHeight;
    initHPRect();
    updateHPBar();
    m_nActionState = DORMANT;
    return true;
}

void TempOutDoor::activeThis(float frames)
{
    if (!hasData_ || m_nActionState != DORMANT) return;
    wakeFrames_ = frames;
    m_nActionState = WAKING;
}

void TempOutDoor::enemyRemoved()
{
    // Stops at zero, since a negative count would let more than maxN enemies out.
    if (liveCount_ > 0) --liveCount_;
}

void TempOutDoor::update(float dt)
{
    updateGreenRect();
    if (m_nActionState == WAKING) {
        // Counts calls, not seconds: a wait of 3 opens the door on the third update, and a wait of
        // 0 on the first.
        if (wakeFrames_ > 0) wakeFrames_ -= 1;
        if (wakeFrames_ <= 0) {
            if (m_pAnim) m_pAnim->runAnimation("walk_up", 1, true);
            m_nActionState = OPENING;
        }
    } else if (m_nActionState == SENDING) {
        // The timer keeps growing while the door is at its limit, so once the delay has passed a
        // freed place is filled on the next update.
        sendTimer_ += dt;
        if (sendTimer_ >= data_.delay && liveCount_ < data_.maxN && data_.queue) {
            if (queueIndex_ >= data_.queue->count()) queueIndex_ = 0;
            auto* name = dynamic_cast<engine::String*>(data_.queue->objectAtIndex(queueIndex_));
            ++queueIndex_;
            // The timer and the index move on even if the send fails, so a bad name is passed over
            // and the next one waits a full delay.
            sendTimer_ = 0;
            // Only an enemy that came out counts as out.
            if (name && manager_ && manager_->createAEnemy(name_.c_str(), 0, name->getCString(), 0, getPosition()))
                ++liveCount_;
        }
    }
}

void TempOutDoor::animationDone(MigSpriteNode*)
{
    if (m_nActionState == OPENING) {
        if (m_pAnim) m_pAnim->runAnimation("attack_down", 0, true);
        m_nActionState = SENDING;
    } else if (m_nActionState == DESTROYED) {
        if (m_pHP_red) m_pHP_red->setVisible(false);
        if (m_pHP_green) m_pHP_green->setVisible(false);
    }
}

bool TempOutDoor::bCanNotHurtPT() const
{
    if (m_nActionState != SENDING || m_bRemove) return true;
    return isNearMapEdge(getPosition());
}

void TempOutDoor::changeToHurt(int bulletKind)
{
    if (bCanNotHurtPT()) return;
    // The cast drops the fraction: 10 health less 2.5 damage leaves 7.
    m_nHP = static_cast<int>(static_cast<float>(m_nHP) - structureDamage(bulletKind));
    if (m_nHP < 1) {
        // Doors load no drop values: the drop routine finds no maximum and drops nothing.
        createProp();
        if (m_pAnim) m_pAnim->runAnimation("die", 1, false);
        // DESTROYED makes bCanNotHurtPT refuse later hits, so the death steps run once.
        m_nActionState = DESTROYED;
        MusicHelper::shared()->playEffect("raw/dead.mp3");
    }
    if (m_pHP_green) m_pHP_green->setScaleX(m_nMaxHP > 0 && m_nHP > 0 ? static_cast<float>(m_nHP) / m_nMaxHP : 0.0f);
}
