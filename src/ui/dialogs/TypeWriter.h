#pragma once
// Writes texts into their text boxes letter by letter, one text after the other. Letters are
// whole characters, so a line in any of our scripts is never cut inside a character.
#include <deque>
#include <string>
#include <vector>

#include "platform/Widgets.h"

namespace Velmora {

class TypeWriterText {
public:
    // Takes the box's current text as the text to write, and empties the box.
    explicit TypeWriterText(Host::Text* curText);
    void ShowFirst(int n) const;
    void ShowAll() const;

    Host::Text* m_curText = nullptr;
    std::vector<std::string> m_theText;  // one UTF-8 character each
    int m_initialLength = 0;
};

class TypeWriter {
public:
    explicit TypeWriter(float duration) : m_duration(duration) {}

    void AddText(Host::Text* text) { m_texts.emplace_back(text); }
    void UpdateTypeWriter(float dt);
    void FastForward();
    void Reset() { m_counter = 0.0f; }
    void SetDuration(float duration) { m_duration = duration; }
    bool IsWriting() const { return !m_texts.empty(); }

private:
    void FinishHead();

    float m_duration = 0.0f;
    float m_counter = 0.0f;
    std::deque<TypeWriterText> m_texts;
};

}  // namespace Velmora
