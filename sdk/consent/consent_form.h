#pragma once
// The consent form: loaded once consent information is known, shown as a
// dialog with its buttons, dismissed by the player's answer.
#include <functional>
#include <memory>
#include <optional>

#include "sdk/consent/consent_types.h"

namespace consent {

class ConsentForm {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    // done gets the form or an error, on the main thread.
    static void load(LoadCallback done);
    // Shows the dialog; dismissed gets an error or none once the player has
    // answered (or at once, with an error, when the form cannot show).
    void show(std::function<void(std::optional<FormError>)> dismissed);

    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace consent
