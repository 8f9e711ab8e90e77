#pragma once
// Scene data of views and of the navigators that switch them.
#include <string>

#include "platform/Fields.h"

namespace Velmora::UI {

struct ViewData {
    std::string m_viewId;      // unique within its manager
    bool m_isDefault = false;  // shown when the manager is set up

    void Fields(Host::FieldVisitor& v) {
        v("m_viewId", m_viewId);
        v("m_isDefault", m_isDefault);
    }
};

struct ViewNavigatorData {
    std::string m_viewId;
    bool m_flag = true;  // true shows the view, false hides it

    ViewNavigatorData() = default;
    ViewNavigatorData(std::string id, bool flag) : m_viewId(std::move(id)), m_flag(flag) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_viewId", m_viewId);
        v("m_flag", m_flag);
    }
};

}  // namespace Velmora::UI
