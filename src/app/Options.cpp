#include "app/Options.h"

#include <charconv>

namespace Duskmoor {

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

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A whole number from `least`, or an error naming the flag.
        auto number = [&](int least, int& out) {
            std::string v;
            if (!value(v)) return false;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < least) {
                error = a + " needs a whole number" + (least > 0 ? " from " + std::to_string(least) : "") +
                        ", not '" + v + "'";
                return false;
            }
            out = n;
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--walkthrough")
            o.walkthrough = true;
        else if (a == "--walkthrough-file") {
            if (!value(o.walkthroughFile)) return std::nullopt;
            o.walkthrough = true;
        } else if (a == "--frames") {
            if (!number(0, o.frames)) return std::nullopt;
        } else if (a == "--walkthrough-steps") {
            if (!number(0, o.walkthroughSteps)) return std::nullopt;
            o.walkthrough = true;
        } else if (a == "--draw-every") {
            if (!number(1, o.drawEvery)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            const bool ok =
                x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ptr == v.data() + v.size() &&
                w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
            if (!ok) {
                error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            int edges[4] = {};
            const char* at = v.data();
            const char* end = v.data() + v.size();
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                auto r = std::from_chars(at, end, edges[k]);
                ok = r.ec == std::errc() && edges[k] >= 0 && edges[k] <= 1000 &&
                     (k < 3 ? r.ptr < end && *r.ptr == ',' : r.ptr == end);
                at = r.ptr + 1;
            }
            if (!ok) {
                error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 1000), not '" + v + "'";
                return std::nullopt;
            }
            o.safeLeft = static_cast<float>(edges[0]);
            o.safeTop = static_cast<float>(edges[1]);
            o.safeRight = static_cast<float>(edges[2]);
            o.safeBottom = static_cast<float>(edges[3]);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resources)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--shots") {
            if (!value(o.shots)) return std::nullopt;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
        } else if (a == "--promo-feed") {
            if (!value(o.promoFeed)) return std::nullopt;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            o.command.push_back(a);
        }
    }
    return o;
}

}  // namespace Duskmoor
