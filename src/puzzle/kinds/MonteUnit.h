#pragma once
#include "platform/Widgets.h"
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/CSwapper.h"

namespace Velmora::Puzzle {

class PuzzleMonte;

// What the shell game judges: a tap on a cup.
class IMonteCup : public IPuzzleableUnit, public Generic::ISwappable<Host::Vector2> {
public:
    virtual void Setup(PuzzleMonte& processor) = 0;
};

// One cup of the shell game. Its own image is the closed cup; m_open is the lifted cup with
// whatever lies under it. Whether it hides the target belongs to the cup and travels with it.
// Its swap data is its position: setting it slides the cup there in 0.25 to 0.4 seconds.
class MonteUnit : public PuzzleUnit<IMonteCup> {
public:
    void Setup(PuzzleMonte& processor) override;
    void UpdateUnit(float dt) override;
    Host::Vector2 SwapData() const override { return Rect().anchoredPosition; }
    void SetSwapData(const Host::Vector2& data) override;

    // Open: the lifted picture fades in over half a second; closed: the cup at once.
    void Flip(bool isOpen);
    bool IsFlipping() const { return m_flipLeft > 0.0f; }
    bool IsShuffling() const { return m_moveLeft > 0.0f; }
    bool IsOpen() const { return m_isOpen; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_open", m_open);
        v("m_isTarget", m_isTarget);
    }

    Host::SceneObject* m_open = nullptr;
    bool m_isTarget = false;

protected:
    void OnUnitTapped(const Host::PointerEventData&) override { AskProcessor(); }

private:
    void ShowFlip(float openAlpha);

    Host::Image* m_openImage = nullptr;
    Host::Image* m_cupImage = nullptr;
    bool m_isOpen = false;
    float m_flipLeft = 0.0f;
    Host::Vector2 m_moveFrom{};
    Host::Vector2 m_moveTo{};
    float m_moveDuration = 0.0f;
    float m_moveLeft = 0.0f;
};

}  // namespace Velmora::Puzzle
