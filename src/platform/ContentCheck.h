#pragma once
// A component type's own content check, run by `duskmoor check` on every placement of the
// type in the shipped content (engine scenes, object templates, the authoring layout):
//
//   registry.Register<SlidingBlocksUnit>("SlidingBlocksUnit");
//   registry.AddCheck<SlidingBlocksUnit>("SlidingBlocksUnit",
//       [](SlidingBlocksUnit& unit, Host::ContentCheck& check) {
//           const int moves = SolveSlidingBlocks(unit);
//           if (moves < 0) check.Problem("the blocks cannot be slid into the goal");
//           else if (moves < 3) check.Warning("solved in " + std::to_string(moves) + " moves");
//       });
//
// The component is as content left it: every field read, references resolved, nothing
// created or started (no OnCreate), and it is thrown away afterwards. A check must not
// change other objects. Problems fail the check; warnings are printed and do not.
#include <string>
#include <string_view>
#include <vector>

namespace Host {

class ContentCheck {
public:
    // `where` is "file: $.json.path" of the component.
    explicit ContentCheck(std::string where) : m_where(std::move(where)) {}

    void Problem(std::string_view message) { m_problems.push_back(m_where + ": " + std::string(message)); }
    void Warning(std::string_view message) { m_warnings.push_back(m_where + ": " + std::string(message)); }

    const std::string& Where() const { return m_where; }
    const std::vector<std::string>& Problems() const { return m_problems; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    std::string m_where;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_warnings;
};

}  // namespace Host
