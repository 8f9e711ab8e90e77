/*
 * Dresses a speaker's widgets from its actor data and makes its eyes blink. SetDialogEntityData
 * picks sprites and offsets and stores the entity id by which lines find their speaker, while
 * OnUpdate runs the blink on its own timer. Each widget is optional and skipped when null.
 */
#include "ui/dialogs/DialogEntity.h"

namespace Velmora {
namespace {
void Dress(Host::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(Host::Sprites::Find(sprite));
    // The rectangle takes the sprite's own size, so differently sized actors are not stretched;
    // with no sprite it keeps its old size.
    if (image->sprite) image->Rect().sizeDelta = image->sprite->Size();
}
}  // namespace

void DialogEntity::SetDialogEntityData(const DialogEntityData& data) {
    SetDialogText("");
    // Any id containing "queen" gets the queen's eyes and offsets, and every other id gets the
    // princess's.
    const bool queen = data.m_entityId.find("queen") != std::string::npos;
    Dress(m_actorImage, data.m_actorSprite);
    if (m_actorFace) {
        m_actorFace->Object().SetActive(!data.m_actorFace.empty());
        Dress(m_actorFace, data.m_actorFace);
        m_actorFace->Rect().anchoredPosition = queen ? m_queenFaceOffset : m_princessFaceOffset;
    }
    if (m_actorEye) {
        Dress(m_actorEye, queen ? "queen_eye" : "princess_eye");
        m_actorEye->Rect().anchoredPosition = queen ? m_queenEyeOffset : m_princessEyeOffset;
    }
    m_data = data;
    m_entityId = data.m_entityId;
}

void DialogEntity::SetDialogText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

void DialogEntity::OnUpdate(float dt) {
    // The blink overlay shows for a fifth of a second every 3.2 seconds.
    m_counterBlink += dt;
    if (!m_actorEye) return;
    // The counter restarts from zero and drops the excess. A frame that jumps from 2.9 to 3.3
    // lands here directly, so that round has no visible blink.
    if (m_counterBlink > 3.2f) {
        m_actorEye->Object().SetActive(false);
        m_counterBlink = 0.0f;
    } else if (m_counterBlink > 3.0f) {
        m_actorEye->Object().SetActive(true);
    }
}

void DialogEntity::Fields(Host::FieldVisitor& v) {
    v("m_text", m_text);
    v("m_actorImage", m_actorImage);
    v("m_actorFace", m_actorFace);
    v("m_actorEye", m_actorEye);
    v("m_queenFaceOffset", m_queenFaceOffset);
    v("m_queenEyeOffset", m_queenEyeOffset);
    v("m_princessFaceOffset", m_princessFaceOffset);
    v("m_princessEyeOffset", m_princessEyeOffset);
}

}  // namespace Velmora
