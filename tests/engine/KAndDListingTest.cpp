#include "EngineTestSupport.h"
#include "engine/SteadyIndices.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

// The listing is a value: the figures of ComputeSteadyIndices for the conditions, or the refusal
// with its messages; nothing is drawn or shown.
TEST(KAndDListing, GivesTheIndicesOrItsRefusal) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 48, test::kBrick);
    AddTestLayer(*field, 340, 360, 0, test::kMortar); // the listing needs no grid
    ScopedMessageRecorder messages;
    DesignConditions conditions = StoredConditions(*field);
    conditions.innerCoefficient = 11.0f; // the conditions', not the stored figure
    const KAndDListing listing =
        field->ListKAndD(DesignSection::AsEntered(field->layerSet), conditions, nullptr);
    ASSERT_TRUE(listing.status);
    const SteadyIndices ix = ComputeSteadyIndices(field->layerSet, DesignSection::AsEntered(field->layerSet),
                                                  11.0f, field->outerCoefficient);
    EXPECT_EQ(listing.indices.layerCount, 2);
    EXPECT_EQ(listing.indices.K, ix.K);
    EXPECT_EQ(listing.indices.D, ix.D);
    EXPECT_EQ(listing.indices.Rin, 1.0f / 11.0f);

    conditions.outerCoefficient = 0;
    const KAndDListing refused =
        field->ListKAndD(DesignSection::AsEntered(field->layerSet), conditions, nullptr);
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.status.messages,
              std::vector<std::string>{"外表面换热系数 αe = 0 不是有限的正数，无法计算 !"});
    EXPECT_TRUE(messages.messages().empty());
}

TEST(SteadyIndices, RunStoresTheSameDAndK) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12, test::kBrick);
    AddTestLayer(*field, 340, 360, 2, test::kMortar);
    const SteadyIndices ix = ComputeSteadyIndices(*field, DesignSection::AsEntered(field->layerSet));
    field->ComputeInertiaAndK(DesignSection::AsEntered(field->layerSet), StoredConditions(*field));
    EXPECT_FLOAT_EQ(field->inertiaD, ix.D);
    EXPECT_FLOAT_EQ(field->coefficientK, ix.K);
    EXPECT_NEAR(ix.D, 0.24f / 0.81f * 10.63f + 0.02f / 0.93f * 11.37f, 1e-5);
}

} // namespace
} // namespace zelvin
