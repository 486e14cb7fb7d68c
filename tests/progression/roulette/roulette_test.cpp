/*
 * Tests the wheel of four pieces: where it stops, what it pays and how often each piece is drawn.
 * A spin picks a piece, first from the scripted list and then by chance, turns to that piece's
 * target angle, raises the end event and then pays the reward into Balance. The count of spins is
 * kept in the save system and decides whether a scripted entry is still due. Waits are set against
 * the spin duration of 2 seconds.
 */
#include "progression/roulette/roulette.h"

#include "support/test_game.h"

namespace tests {
namespace {

using progression::PickerWheel;

// Four gem pieces worth 1, 2, 4 and 8, the third never drawn; the first two spins are scripted.
constexpr std::string_view kContent = R"(
assets:
  - { type: ObscuredIntVariable, name: Balance }
  - { type: CurrencyDefinition, name: Coins, playerAmount: Balance }
  - { type: CurrencyReward, each: [{ name: One, amount: 1 }, { name: Two, amount: 2 }, { name: Four, amount: 4 },
                                   { name: Eight, amount: 8 }], currency: Coins }
  - { type: VoidEventChannel, name: SpinEnded }
templates:
  - name: Piece
    components:
      - RectTransform
      - ui.Image
      - UIWheelPiece: { background: ., icon: ./Icon, countMesh: ./Count }
    children:
      - { name: Icon, components: [RectTransform, ui.Image] }
      - { name: Count, components: [RectTransform, Label] }
  - { name: Line, components: [RectTransform] }
objects:
  - name: Wheel
    components:
      - RectTransform
      - PickerWheel:
          lineTemplate: Line
          linesParent: ./Lines
          wheelCircle: .
          wheelPieceTemplate: Piece
          wheelPiecesParent: ./Pieces
          onSpinEndEvent: SpinEnded
          spinDuration: 2
          wheelPieces: [{ reward: One }, { reward: Two }, { reward: Four, Chance: 0 }, { reward: Eight, Chance: 200 }]
          randomList: [3, 2]
    children:
      - { name: Lines, components: [RectTransform] }
      - { name: Pieces, components: [RectTransform] }
)";

// Each piece pays a different power of two, so the balance alone tells which piece was paid.
int Balance(TestGame& game) { return game.GetAsset<ObscuredIntVariable>("Balance").Value(); }

TEST(Roulette, EveryTargetAngleStopsItsPieceUnderThePointer) {
  TestGame game(kContent);
  auto& wheel = game.Get<PickerWheel>("Wheel");
  // Four pieces take 90 degrees each, and 2 turns of 360 degrees for 2 seconds make 1440. Piece 3
  // thus has the target 270 - 1440 = -1170.
  for (int index = 0; index < 4; ++index) {
    wheel.SetAngle(wheel.TargetAngle(index));
    EXPECT_EQ(wheel.PieceUnderPointer(), index);
    // Two turns a second of spin beyond the piece's own angle.
    EXPECT_NEAR(wheel.TargetAngle(index), 90.0f * static_cast<float>(index) - 1440.0f, 1e-3f);
  }
}

TEST(Roulette, ScriptedSpinsComeFirstAndAZeroChanceOneIsReplacedThenThePiecePaysWhenItStops) {
  TestGame game(kContent);
  auto& wheel = game.Get<PickerWheel>("Wheel");
  bool endedBeforePay = false;
  // Notes whether the balance was still 0 when the event came, which fixes the order: first the
  // event, then the pay.
  game.GetAsset<VoidEventChannel>("SpinEnded").Action.AddListener(&wheel, [&] { endedBeforePay = Balance(game) == 0; });
  wheel.Spin();
  wheel.Spin();  // ignored while the first runs
  // Half of the spin has passed, so nothing may be paid yet.
  game.Wait(1);
  EXPECT_EQ(Balance(game), 0);
  // Brings the total to 2.5 seconds, past the end of the spin.
  game.Wait(1.5f);
  EXPECT_TRUE(endedBeforePay);
  // The first scripted entry is index 3, the piece worth 8.
  EXPECT_EQ(Balance(game), 8);
  EXPECT_EQ(wheel.PieceUnderPointer(), 3);

  // The second scripted entry has no chance, so a piece with one is paid instead.
  wheel.Spin();
  game.Wait(2.5f);
  // Takes off the 8 from the first spin, which leaves what the second one paid.
  const int paid = Balance(game) - 8;
  EXPECT_TRUE(paid == 1 || paid == 2 || paid == 8) << paid;
  // Piece i pays 1 << i, so index 0 must have paid 1, index 1 must have paid 2 and index 3 must
  // have paid 8.
  EXPECT_EQ(1 << wheel.PieceUnderPointer(), paid);
  int spins = 0;
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt(PickerWheel::kSpinsKey, spins));
  // Spin was called three times, but the call made during a running spin does not count.
  EXPECT_EQ(spins, 2);
}

TEST(Roulette, DrawsFollowTheChances) {
  TestGame game(kContent);
  auto& wheel = game.Get<PickerWheel>("Wheel");
  // Puts the count past both scripted entries, so the draws below go by chance alone.
  SaveSystem::Instance().SetInt(PickerWheel::kSpinsKey, 2);
  int counts[4] = {};
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) ++counts[wheel.GetRandomPieceIndex()];
  EXPECT_EQ(counts[2], 0);
  // Of 8000 draws, the two pieces with no Chance of their own should get about 2000 each and the
  // one with 200 about 4000, each within 200.
  EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 40);
  EXPECT_NEAR(counts[1], kDraws / 4, kDraws / 40);
  EXPECT_NEAR(counts[3], kDraws / 2, kDraws / 40);
}

}  // namespace
}  // namespace tests
