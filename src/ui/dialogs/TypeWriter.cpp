/*
 * Reveals queued texts one character at a time, spreading each over the same duration whatever its
 * length. TypeWriterText cuts a box's text into characters when it is queued, and TypeWriter shows
 * a growing share of the front entry until its time is up, then moves on to the next.
 */
#include "ui/dialogs/TypeWriter.h"

#include <algorithm>
#include <cmath>

namespace Velmora {

TypeWriterText::TypeWriterText(Host::Text* curText) : m_curText(curText) {
    if (!curText) return;
    const std::string& s = curText->text;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a UTF-8 character tells its length: 0xC3 starts a two-byte one, so "é"
        // stays whole.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // Keeps a character cut off at the end of the string from reaching past it.
        n = std::min(n, s.size() - i);
        m_theText.push_back(s.substr(i, n));
        i += n;
    }
    m_initialLength = static_cast<int>(m_theText.size());
    curText->SetText("");
}

void TypeWriterText::ShowFirst(int n) const {
    if (!m_curText) return;
    std::string out;
    for (int i = 0; i < n && i < m_initialLength; ++i) out += m_theText[static_cast<size_t>(i)];
    if (m_curText->text != out) m_curText->SetText(std::move(out));
}

void TypeWriterText::ShowAll() const {
    ShowFirst(m_initialLength);
}

// Needs a non-empty queue. The counter returns to zero so that the next text gets its full
// duration.
void TypeWriter::FinishHead() {
    m_texts.front().ShowAll();
    m_texts.pop_front();
    m_counter = 0.0f;
}

void TypeWriter::UpdateTypeWriter(float dt) {
    if (m_texts.empty()) return;
    // A duration of zero or less writes the whole line at once.
    if (m_duration <= 0.0f) {
        FinishHead();
        return;
    }
    m_counter += dt;
    if (m_counter <= m_duration) {
        const TypeWriterText& head = m_texts.front();
        // Rounding up shows the first letter on the first step: 0.1 s of 1.5 s over 10 characters
        // gives 0.67, so 1; at 0.5 s it gives 4.
        const int n =
            static_cast<int>(std::ceil(m_counter / m_duration * static_cast<float>(head.m_initialLength)));
        head.ShowFirst(std::clamp(n, 0, head.m_initialLength));
    } else {
        FinishHead();
    }
}

void TypeWriter::FastForward() {
    if (!m_texts.empty()) FinishHead();
}

}  // namespace Velmora
