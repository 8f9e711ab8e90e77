#pragma once

namespace CrossPromo {

class CrossPromoPersister;

// A view of the stored promotion feed in the menu: the banner or the popup.
class ICrossPromoView {
public:
    virtual ~ICrossPromoView() = default;
    virtual bool IsVisible() const = 0;
    virtual void InitView(CrossPromoPersister* persister, bool hideAdText) = 0;
    virtual void Show(float delay) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(float dt) = 0;
    virtual void OnIconPress() = 0;
};

}  // namespace CrossPromo
