/*
 * Checks that a CanvasDrawList can show another list without copying it, and that adding to or
 * clearing the showing list leaves the shown one unchanged.
 */
#include "engine/render/canvas_draw.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CanvasDrawListTest, AShownListIsDrawnAsItIsAndCopiedOnlyWhenAddedTo) {
  auto kept = std::make_shared<CanvasDrawList>();
  kept->Batch(nullptr).vertices.resize(3);
  CanvasDrawList list;
  list.Show(kept);
  // Equal addresses, not merely equal contents, prove that nothing was copied.
  EXPECT_EQ(&list.Batches(), &kept->Batches());
  list.Batch(nullptr).vertices.resize(6);  // joins the shown batch, in a copy
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].vertices.size(), 6u);
  EXPECT_EQ(kept->Batches()[0].vertices.size(), 3u) << "the kept list is left as it was";
  list.Show(kept);
  list.Clear();
  EXPECT_TRUE(list.Batches().empty());
  EXPECT_EQ(kept->Batches().size(), 1u);
}

}  // namespace
}  // namespace engine
