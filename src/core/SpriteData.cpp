/*
 * Saves a sprite reference as its name and turns the name back into a sprite on reading.
 */
#include "core/SpriteData.h"

#include "platform/Fields.h"
#include "platform/Widgets.h"

namespace Velmora {

void SpriteData::Fields(Host::FieldVisitor& v) {
    v("m_id", m_id);
    std::string name = m_sprite ? m_sprite->name : std::string();
    v("m_sprite", name);
    if (v.IsReading()) {
        m_sprite = name.empty() ? nullptr : Host::Sprites::Find(name);
        // An empty name means no sprite and is not an error; a name that finds nothing is
        // reported.
        if (!m_sprite && !name.empty()) v.ReportError("m_sprite", "missing sprite '" + name + "'");
    }
}

}  // namespace Velmora
