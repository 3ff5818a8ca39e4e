// A script's keys as a real-time host replays them: read as they fall due, in the order the
// runner plays them; its captures are the runner's business.
#pragma once

#include <optional>

#include "host/keys/delivery.h"
#include "host/script/script.h"

namespace script {

class ScriptKeys : public keys::KeySource {
  public:
    explicit ScriptKeys(Script script);
    std::optional<keys::TimedKey> next() override;

  private:
    Timeline timeline_;
};

} // namespace script
