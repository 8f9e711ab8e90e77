#pragma once
#include <cstdint>

#include "platform/Fields.h"

namespace Velmora {

// A cell of a puzzle grid.
struct GridData {
    std::int32_t m_row = 0;
    std::int32_t m_col = 0;

    GridData() = default;
    GridData(int r, int c) : m_row(r), m_col(c) {}

    bool IsEqual(const GridData& other) const { return m_row == other.m_row && m_col == other.m_col; }
    bool operator==(const GridData&) const = default;

    // Index 0 is the row; any other index is the column, so loops over "axis 0 or 1" and
    // older content that used other numbers for the column both land somewhere sensible.
    std::int32_t& operator[](int idx) { return idx == 0 ? m_row : m_col; }
    std::int32_t operator[](int idx) const { return idx == 0 ? m_row : m_col; }

    void Fields(Host::FieldVisitor& v) {
        v("m_row", m_row);
        v("m_col", m_col);
    }
};

}  // namespace Velmora
