#pragma once
// The promotion feed: banner and popup entries, each a picture address and a link. The same
// record is the downloaded feed and the stored file "crosspromo.txt".
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace CrossPromo {

struct IconData {
    std::string img;
    std::string url;

    bool operator==(const IconData&) const = default;
    void Fields(Host::FieldVisitor& v) {
        v("img", img);
        v("url", url);
    }
};

struct CrossPromoPersisterData {
    std::vector<IconData> banners;
    std::vector<IconData> popups;

    void ResetData() {
        banners.clear();
        popups.clear();
    }
    bool operator==(const CrossPromoPersisterData&) const = default;
    void Fields(Host::FieldVisitor& v) {
        v("banners", banners);
        v("popups", popups);
    }
};

}  // namespace CrossPromo
