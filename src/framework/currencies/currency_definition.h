#pragma once

// Currency definitions tie a currency's icon to the variable that holds the player's balance, so that counters, shops,
// rewards and actions all reach one balance through one asset. A balance changes only through its variable, which
// saves itself when it is set to; nothing clamps it.

#include "engine/render/sprite.h"
#include "framework/variables/variable.h"

namespace framework {

/// A balance in whole units that fit an int: gems.
class CurrencyDefinition : public Asset {
 public:
  static void Describe(Schema<CurrencyDefinition>& s) {
    s.Field("icon", &CurrencyDefinition::icon);
    s.Required("playerAmount", &CurrencyDefinition::playerAmount);
  }

  Sprite icon;
  Ref<ObscuredIntVariable> playerAmount;
};

/// A balance that may pass 2^53: gold.
class LongCurrencyDefinition : public Asset {
 public:
  static void Describe(Schema<LongCurrencyDefinition>& s) {
    s.Field("icon", &LongCurrencyDefinition::icon);
    s.Required("playerAmount", &LongCurrencyDefinition::playerAmount);
  }

  Sprite icon;
  Ref<ObscuredLongVariable> playerAmount;
};

}  // namespace framework
