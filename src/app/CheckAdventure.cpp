/*
 * Turns the result of a search through the adventure's states into problems, warnings and notes on
 * the shared CheckReport. Control runs one way: the model is read, the marks in the optional file
 * are matched against it, the proof is computed, and a chain of helpers words each finding. Model
 * and proof refer to scenes, puzzleables, entities and items by index, so the helpers need the
 * very model the proof was made from. The optional marks never reach the proof; they only silence
 * a finding, or draw a warning when the proof contradicts them.
 */
#include "app/CheckAdventure.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "app/Check.h"
#include "platform/LogText.h"
#include "platform/Resources.h"
#include "tapquest/AdventureModel.h"
#include "tapquest/AdventureModelReader.h"

namespace Duskmoor {
namespace {

using Host::Quote;
using Velmora::Tapquest::AdventureModel;
using Velmora::Tapquest::AdventureProof;

// The marks that passed ReadOptional. Rooms are keyed by their index in model.scenes, because the
// proof lists skippable scenes by index, while items stay as ids, so one mark covers each pick-up
// that gives that item.
struct Optional {
    std::map<int, int> sceneLines;  // scene -> the line it is marked on
    std::vector<std::string> items;
    std::map<std::string, int> itemLines;  // item -> the line it is marked on
};

std::string States(size_t n) {
    return std::to_string(n) + (n == 1 ? " state" : " states");
}

std::string Line(size_t n) {
    return std::string(kOptionalFile) + ": line " + std::to_string(n) + ": ";
}

// A missing file simply means nothing is marked and is not counted in report.files. Bad lines
// become problems and are dropped one by one, so the good marks around them still apply.
Optional ReadOptional(const AdventureModel& model, CheckReport& report) {
    Optional out;
    if (!Host::Resources::Exists(kOptionalFile)) return out;
    ++report.files;
    auto text = Host::Resources::ReadText(kOptionalFile, false);
    if (!text) {
        report.problems.push_back(std::string(kOptionalFile) + ": cannot be read");
        return out;
    }
    std::istringstream in(*text);
    std::string line;
    // n goes up in the loop header, so lines skipped with continue still count and the reported
    // numbers match the file, starting at 1.
    for (size_t n = 1; std::getline(in, line); ++n) {
        // The comment is cut before the words are split, so a reason written after '#' does not
        // count: "room s2 # bonus" leaves an empty why and is rejected.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kind, id, why;
        if (!(words >> kind)) continue;
        words >> id;
        // The reason is the rest of the line, spaces included. If the line has ended already, why
        // stays empty and the test below catches it.
        std::getline(words >> std::ws, why);
        if ((kind != "room" && kind != "item") || id.empty() || why.empty()) {
            report.problems.push_back(Line(n) +
                                      "expected \"room <scene id> <why>\" or \"item <item id> <why>\"");
            continue;
        }
        if (kind == "room") {
            auto it = std::find_if(model.scenes.begin(), model.scenes.end(),
                                   [&](const auto& s) { return s.id == id; });
            if (it == model.scenes.end()) {
                report.problems.push_back(Line(n) + "no scene " + Quote(id));
                continue;
            }
            // A room marked twice keeps the later line number.
            out.sceneLines[static_cast<int>(it - model.scenes.begin())] = static_cast<int>(n);
        } else {
            if (std::none_of(model.items.begin(), model.items.end(),
                             [&](const auto& i) { return i.item == id; })) {
                report.problems.push_back(Line(n) + "no pick-up gives the item " + Quote(id));
                continue;
            }
            out.items.push_back(id);
            out.itemLines[id] = static_cast<int>(n);
        }
    }
    return out;
}

// "s1_drawer, s1_door (with item_key), ..."
std::string Steps(const AdventureModel& model, const std::vector<int>& steps,
                  const std::vector<std::vector<int>>& items = {}) {
    // items runs parallel to steps, item indexes per step, and may be shorter or left out; steps
    // past its end are printed without a "with" part.
    std::string s;
    for (size_t i = 0; i < steps.size(); ++i) {
        s += (s.empty() ? "" : ", ") + model.puzzleables[static_cast<size_t>(steps[i])].id;
        std::string with;
        if (i < items.size())
            for (int item : items[i])
                with += (with.empty() ? "" : ", ") + model.items[static_cast<size_t>(item)].item;
        if (!with.empty()) s += " (with " + with + ")";
    }
    return s.empty() ? "nothing" : s;
}

// What a puzzle that can never be solved takes with it.
std::string Gifts(const AdventureModel& model, const AdventureModel::Puzzleable& pz) {
    // Each gift is added with a leading ", ", and substr(1) at the end drops only the first comma:
    // ", the page a, the note b" becomes " (so it never gives the page a, the note b)".
    std::string s;
    for (int item : pz.itemPicks) s += ", the item " + Quote(model.items[static_cast<size_t>(item)].item);
    for (const auto& page : pz.pagesGiven) s += ", the page " + Quote(page);
    for (const auto& note : pz.notesGiven) s += ", the note " + Quote(note);
    return s.empty() ? "" : " (so it never gives" + s.substr(1) + ")";
}

// What no play reaches or uses: puzzles (and what they give), items, notes.
void ReportUnreached(const AdventureModel& model, const AdventureProof& proof, const Optional& optional,
                     std::vector<std::string>& problems) {
    for (size_t p = 0; p < model.puzzleables.size(); ++p) {
        const auto& pz = model.puzzleables[p];
        if (!proof.puzzleableReachable[p] && !pz.ending)  // the ending has its own line
            problems.push_back(pz.place + ": " + Quote(pz.id) + " can never be solved from a new game" +
                               Gifts(model, pz));
    }
    for (size_t i = 0; i < model.items.size(); ++i) {
        const auto& item = model.items[i];
        // An item whose giver can't be solved is passed over here, since its loss follows from the
        // unsolvable puzzle and not from a missing use.
        if (proof.itemUsed[i] || !proof.puzzleableReachable[static_cast<size_t>(item.puzzleable)]) continue;
        if (std::count(optional.items.begin(), optional.items.end(), item.item)) continue;
        problems.push_back(item.place +
                           ".m_inventoryData.m_inventoryId: no place the player can reach takes " +
                           Quote(item.item) + "; use it, or mark it in " + kOptionalFile);
    }
    // An unused note is reported once, at the first reachable puzzle that gives it, even if
    // several do.
    for (const auto& note : proof.notesUnused)
        for (size_t p = 0; p < model.puzzleables.size(); ++p) {
            const auto& given = model.puzzleables[p].notesGiven;
            if (!proof.puzzleableReachable[p] || !std::count(given.begin(), given.end(), note)) continue;
            problems.push_back(model.puzzleables[p].place +
                               ": no puzzle the player can reach needs the note " + Quote(note));
            break;
        }
}

// The line is placed at the last step taken before the dead end, or at the start scene when no
// step was taken.
std::string DeadEndLine(const AdventureModel& model, const AdventureProof& proof, const std::string& start) {
    const auto& last =
        proof.deadEnd.empty() ? start : model.puzzleables[static_cast<size_t>(proof.deadEnd.back())].place;
    std::string then;
    // deadEndAt packs two kinds of index into one number: below entities.size() it is an entity,
    // from there on a scene shifted by that size, and a negative value adds nothing. With 10
    // entities, 3 is entity 3 and 12 is scene 2.
    if (const int at = proof.deadEndAt; at >= static_cast<int>(model.entities.size()))
        then = ", then going to " + model.scenes[static_cast<size_t>(at) - model.entities.size()].id +
               " (which has nothing left to show)";
    else if (at >= 0)
        then = ", then going to " + model.entities[static_cast<size_t>(at)].id;
    return last + ": a dead end: after " + Steps(model, proof.deadEnd, proof.deadEndItems) + then +
           ", the ending can no longer be reached";
}

// The items marked as used nowhere that a place does take.
void ReportItemMarks(const AdventureModel& model, const AdventureProof& proof, const Optional& optional,
                     CheckReport& report) {
    // Several pick-ups can carry the same id, so the break keeps a mark to one warning however
    // many of them are used.
    for (const auto& [id, line] : optional.itemLines)
        for (size_t i = 0; i < model.items.size(); ++i)
            if (model.items[i].item == id && proof.itemUsed[i]) {
                report.warnings.push_back(Line(static_cast<size_t>(line)) + id +
                                          " is marked as used nowhere, yet a place takes it");
                break;
            }
}

// The rooms the story can skip, and the marks that let a room off in vain.
void ReportRooms(const AdventureModel& model, const AdventureProof& proof, const Optional& optional,
                 CheckReport& report) {
    for (int scene : proof.skippableScenes) {
        if (optional.sceneLines.count(scene)) continue;
        const auto& s = model.scenes[static_cast<size_t>(scene)];
        report.problems.push_back(
            s.place + ": every way to the ending can skip " + s.id +
            " (no step in it is needed); weave it into the way out, or mark it optional in " + kOptionalFile);
    }
    // The reverse check: a mark on a room missing from skippableScenes is out of date. It is only
    // a warning, as the adventure itself is sound without it.
    for (const auto& [scene, line] : optional.sceneLines)
        if (std::find(proof.skippableScenes.begin(), proof.skippableScenes.end(), scene) ==
            proof.skippableScenes.end())
            report.warnings.push_back(Line(static_cast<size_t>(line)) +
                                      model.scenes[static_cast<size_t>(scene)].id +
                                      " is marked optional, yet the ending needs it");
}

// Unreached puzzles and item marks are reported whatever the outcome, but the dead end, rooms,
// hint order and closing notes come only once an ending exists and is reachable, as they are all
// worded relative to it.
void Report(const AdventureModel& model, const AdventureProof& proof, const Optional& optional,
            CheckReport& report) {
    auto& problems = report.problems;
    const auto& start = model.scenes[static_cast<size_t>(model.startScene)];
    // Hitting the limit is a problem in itself, so the check fails, yet it doesn't return: the
    // findings from the states that were searched still follow.
    if (proof.stoppedAtLimit)
        problems.push_back(start.place + ": the search of the adventure's states stopped at " +
                           States(proof.statesSearched));
    ReportUnreached(model, proof, optional, problems);
    ReportItemMarks(model, proof, optional, report);
    const auto ending = std::find_if(model.puzzleables.begin(), model.puzzleables.end(),
                                     [](const auto& p) { return p.ending; });
    if (ending == model.puzzleables.end()) {
        problems.push_back(start.place +
                           ": no puzzle ends the adventure (a TQCreditsEnding on the last one)");
        return;
    }
    if (!proof.endingReachable) {
        problems.push_back(ending->place + ": the ending cannot be reached from a new game (" +
                           States(proof.statesSearched) + " searched)");
        return;
    }
    if (proof.hasDeadEnd) problems.push_back(DeadEndLine(model, proof, start.place));
    ReportRooms(model, proof, optional, report);
    // hintOutOfOrder is a position counted from 1, with 0 meaning the order holds, hence the k - 1
    // below: a value of 3 names hintOrder[2].
    if (proof.hintOutOfOrder > 0) {
        const int k = proof.hintOutOfOrder;
        const auto& pz = model.puzzleables[static_cast<size_t>(proof.hintOrder[static_cast<size_t>(k - 1)])];
        problems.push_back(pz.hintPlace + ".m_id: " + Quote(pz.hint) +
                           " is out of the order of play: " + Quote(pz.id) +
                           " cannot be solved once the hints before it are done, without a later "
                           "hint's puzzle first");
    }
    report.notes.push_back("the adventure can be finished: " + States(proof.statesSearched) +
                           " searched, the shortest solution " + std::to_string(proof.solution.size()) +
                           " steps");
    report.notes.push_back("  " + Steps(model, proof.solution));
}

}  // namespace

// Adds to the caller's report and returns nothing; resources without scenes pass silently, apart
// from what the reader itself put in problems.
void CheckAdventure(CheckReport& report) {
    AdventureModel model = Velmora::Tapquest::ReadAdventureModel(report.problems);
    if (model.scenes.empty()) return;  // no adventure in these resources
    // This return has to stay ahead of Report, which indexes model.scenes with startScene without
    // testing it. front() is valid here because an empty scene list has already returned.
    if (model.startScene < 0) {
        report.problems.push_back(model.scenes.front().place +
                                  ": no scene template for the first scene, scene1");
        return;
    }
    const Optional optional = ReadOptional(model, report);
    Report(model, Velmora::Tapquest::ProveAdventure(model), optional, report);
}

}  // namespace Duskmoor
