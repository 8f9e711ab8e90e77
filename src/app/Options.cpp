/*
 * Turns the command line into an Options value and holds the help text. Parse walks the arguments
 * once: words without a leading dash collect as the command, and the others go to Reader::Flag,
 * which looks the flag up in three tables and writes through the member pointer found there.
 * Reader keeps the position that Parse's loop and the value readers share, so reading a value also
 * moves the loop on. The first error fills the caller's string and drops the half-filled Options.
 */
#include "app/Options.h"

#include <charconv>

namespace Duskmoor {

// One string literal, so the pointer stays valid for the whole run and nobody frees it. The
// defaults in it are written out by hand: Menu repeats Options::scene and the 6 of --draw-every
// repeats kHeadlessDrawEvery in Game.h, so change them together.
const char* Options::Usage() {
    return "usage: duskmoor [options] [command]\n"
           "  --help             show this text\n"
           "  --version          show the game's version (and the commit it was built from)\n"
           "  --verbose          also show what the device libraries print (sound, video drivers)\n"
           "  --headless         run without a window (offscreen, fixed frame time)\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     keep save files in DIR\n"
           "  --resources DIR    read the game's resources from DIR\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --audio-out FILE   play the sound through the mixer into FILE (raw 16-bit stereo, 44.1 kHz)\n"
           "  --shots DIR        save a picture of every new view the run shows into DIR, listed\n"
           "                     in DIR/shots.txt (tools/contact-sheet lays them out)\n"
           "  --scene NAME       start in another engine scene (default Menu)\n"
           "  --promo-feed URL   read the promotion feed from URL (tools/promo-server); without it\n"
           "                     headless runs and the walkthrough never go online\n"
           "  --lang CODE        play in this language (en, de, fr, jp, ...); the language saved\n"
           "                     in the settings is kept for the next run\n"
           "  --walkthrough      play the game from resources/walkthrough.json, then stop\n"
           "  --walkthrough-file FILE  play another script (a resource path, or /a/file)\n"
           "  --walkthrough-steps N    play the script's first N steps, then leave the game to the player\n"
           "  --size WxH         window or offscreen size in pixels (e.g. 2400x1080)\n"
           "  --safe-area L,T,R,B  keep buttons and text this many pixels from each edge, as a\n"
           "                     phone's rounded corners and camera cut-out ask (e.g. 110,0,40,30)\n"
           "  --draw-every N     headless: draw one frame in N (default 6; 1 draws them all);\n"
           "                     the first frame and a screenshot's frame are always drawn\n"
           "commands:\n"
           "  check              read all content and report every problem (exit 1 if any),\n"
           "                     and prove the adventure can be finished from a new game\n"
           "  sheet DIR FILE     lay out the pictures a --shots run saved in DIR, labelled, in FILE\n"
           "  schema [TYPE]      list the content fields of every component type, or of one\n"
           "  build-scenes       write the adventure scene templates from resources/authoring\n"
           "                     into the resources root read (--resources or the default)\n"
           "exit codes: 0 fine, 1 failed, 2 bad command line, 3 a headless (--frames) or\n"
           "  walkthrough run logged content errors, 4 another game is playing from the same\n"
           "  data folder (this one wrote nothing)\n";
}

namespace {

// The flags without a value, those with one, and those with a whole number from a least value;
// `walkthrough` flags also start the walkthrough.
struct Switch {
    const char* flag;
    // A pointer to member, applied to an instance as o.*field, so a new plain flag needs a table
    // row and no new branch in Flag.
    bool Options::*field;
};
struct Text {
    const char* flag;
    std::string Options::*field;
    // False unless given, so rows that only store a value can leave it out.
    bool walkthrough = false;
};
struct Number {
    const char* flag;
    int Options::*field;
    // Itself accepted: 0 lets "--frames 0" through, while 1 refuses "--draw-every 0".
    int least;
    bool walkthrough = false;
};
constexpr Switch kSwitches[] = {{"--help", &Options::help},         {"-h", &Options::help},
                                {"--version", &Options::version},   {"--verbose", &Options::verbose},
                                {"--headless", &Options::headless}, {"--walkthrough", &Options::walkthrough}};
const Text kTexts[] = {{"--walkthrough-file", &Options::walkthroughFile, true},
                       {"--data-dir", &Options::dataDir},
                       {"--resources", &Options::resources},
                       {"--screenshot", &Options::screenshot},
                       {"--shots", &Options::shots},
                       {"--audio-out", &Options::audioOut},
                       {"--scene", &Options::scene},
                       {"--lang", &Options::lang},
                       {"--promo-feed", &Options::promoFeed}};
constexpr Number kNumbers[] = {{"--frames", &Options::frames, 0},
                               {"--walkthrough-steps", &Options::walkthroughSteps, 0, true},
                               {"--draw-every", &Options::drawEvery, 1}};

// The arguments, read one after the other; errors name the flag being read.
struct Reader {
    const std::vector<std::string>& args;
    std::string& error;
    // Index of the argument being read. Value leaves it on the flag's value, and the loop in Parse
    // then steps past that.
    size_t i = 0;

    // Takes the next argument whatever it looks like, so even one that begins with a dash is read
    // as the value. Fails only when the flag is the last argument.
    bool Value(const std::string& flag, std::string& out) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    }
    bool WholeNumber(const std::string& flag, int least, int& out) {
        std::string v;
        if (!Value(flag, v)) return false;
        int n = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        // Parsing stops at the first character that is no digit, so "12abc" gives 12 with the
        // pointer short of the end and is refused. An empty value or one too large for int sets
        // ec. A minus sign does parse, so it is the least value that refuses "-1".
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < least) {
            error = flag + " needs a whole number" + (least > 0 ? " from " + std::to_string(least) : "") +
                    ", not '" + v + "'";
            return false;
        }
        out = n;
        return true;
    }
    bool Size(Options& o) {
        std::string v;
        if (!Value("--size", v)) return false;
        const size_t x = v.find('x');
        int w = 0, h = 0;
        // The error codes need no check: a missing number, or one too large for int, leaves w or h
        // at 0, which the lower bound refuses. For "2400x1080" the first read must stop at index
        // 4, where the x is, and the second at the end, so "2400x1080px" fails.
        const bool ok =
            x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
            std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ptr == v.data() + v.size() && w >= 64 &&
            h >= 64 && w <= 8192 && h <= 8192;
        if (!ok) {
            error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not '" + v + "'";
            return false;
        }
        o.width = w;
        o.height = h;
        return true;
    }
    bool SafeArea(Options& o) {
        std::string v;
        if (!Value("--safe-area", v)) return false;
        int edges[4] = {};
        const char* at = v.data();
        const char* end = v.data() + v.size();
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            auto r = std::from_chars(at, end, edges[k]);
            // The first three numbers must be followed by a comma and the fourth by the end.
            // "110,0,40,30" passes; "110,0,40" fails at k = 2, where the text ends instead of a
            // comma, and a fifth number fails at k = 3.
            ok = r.ec == std::errc() && edges[k] >= 0 && edges[k] <= 1000 &&
                 (k < 3 ? r.ptr < end && *r.ptr == ',' : r.ptr == end);
            at = r.ptr + 1;
        }
        if (!ok) {
            error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 1000), not '" + v + "'";
            return false;
        }
        o.safeLeft = static_cast<float>(edges[0]);
        o.safeTop = static_cast<float>(edges[1]);
        o.safeRight = static_cast<float>(edges[2]);
        o.safeBottom = static_cast<float>(edges[3]);
        return true;
    }
    // One flag and its value; false on an error.
    bool Flag(const std::string& a, Options& o) {
        // A match returns the value just assigned, true, so it sets the switch and reports success
        // at once. Flags must match whole: "--frames=10" ends as an unknown option.
        for (const Switch& s : kSwitches)
            if (a == s.flag) return o.*s.field = true;
        for (const Text& t : kTexts)
            if (a == t.flag) {
                // Or-ed with the old value, so that "--walkthrough --lang de" does not switch the
                // walkthrough off again.
                o.walkthrough = o.walkthrough || t.walkthrough;
                return Value(a, o.*t.field);
            }
        for (const Number& n : kNumbers)
            if (a == n.flag) {
                o.walkthrough = o.walkthrough || n.walkthrough;
                return WholeNumber(a, n.least, o.*n.field);
            }
        if (a == "--size") return Size(o);
        if (a == "--safe-area") return SafeArea(o);
        error = "unknown option " + a;
        return false;
    }
};

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    Reader reader{args, error};
    for (; reader.i < args.size(); ++reader.i) {
        const std::string& a = args[reader.i];
        // The empty test comes first and makes an empty argument a command word. Command words may
        // stand between flags: "schema --verbose TYPE" gives the command "schema", "TYPE".
        if (a.empty() || a[0] != '-')
            o.command.push_back(a);
        else if (!reader.Flag(a, o))
            return std::nullopt;
    }
    return o;
}

}  // namespace Duskmoor
