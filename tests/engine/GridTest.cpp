#include "EngineTestSupport.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

std::unique_ptr<TempField> TwoLayerSection() {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 240, 12, test::kBrick);
    AddTestLayer(*field, 240, 260, 2, test::kMortar);
    return field;
}

TEST(Grid, NodeCoordinatesOfTheTwoLayerSection) {
    auto field = TwoLayerSection();
    ASSERT_EQ(field->CoordinatesCheck(), 1);
    EXPECT_EQ(field->columnCount, 14);
    EXPECT_FLOAT_EQ(field->nodeX[0], 0.0f);
    EXPECT_FLOAT_EQ(field->nodeX[1], 10.0f);
    EXPECT_FLOAT_EQ(field->nodeX[12], 230.0f);
    EXPECT_FLOAT_EQ(field->nodeX[13], 245.0f);
    EXPECT_FLOAT_EQ(field->nodeX[14], 255.0f);
    EXPECT_FLOAT_EQ(field->nodeX[15], 260.0f);
    for (int m = 0; m <= 14; ++m)
        EXPECT_LT(field->nodeX[m], field->nodeX[m + 1]);
}

TEST(Grid, TooManyNodesLeaveTheCountForTheMessage) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 240, 150);
    AddTestLayer(*field, 240, 260, 51);
    EXPECT_EQ(field->CoordinatesCheck(), 0);
    EXPECT_EQ(field->columnCount, 201);
}

// The solver of the field's grid, for the section as entered and the field's coefficients.
int Prepare(TempField& field) {
    return field.PrepareSolver(DesignSection::AsEntered(field.layerSet), field.innerCoefficient,
                               field.outerCoefficient)
               ? 1
               : 0;
}

TEST(Grid, ConductancesAndCapacities) {
    auto field = TwoLayerSection();
    field->BoundaryCheck();
    ASSERT_EQ(field->CoordinatesCheck(), 1);
    ASSERT_EQ(Prepare(*field), 1);
    const float dx1 = 0.02f, dx2 = 0.01f;
    EXPECT_FLOAT_EQ(field->solver.conductance(0), 2 * 0.81f / dx1);
    for (int m = 1; m <= 11; ++m)
        EXPECT_FLOAT_EQ(field->solver.conductance(m), 0.81f / dx1) << m;
    EXPECT_FLOAT_EQ(field->solver.conductance(12), 2.0f / (dx1 / 0.81f + dx2 / 0.93f));
    EXPECT_FLOAT_EQ(field->solver.conductance(13), 0.93f / dx2);
    EXPECT_FLOAT_EQ(field->solver.conductance(14), 2 * 0.93f / dx2);
    // dx * rho * c / (1/12 h) / 3.6
    EXPECT_NEAR(field->solver.capacity(1), dx1 * 1800 * 1.05f * 12 / 3.6f, 1e-3);
    EXPECT_NEAR(field->solver.capacity(12), dx1 * 1800 * 1.05f * 12 / 3.6f, 1e-3);
    EXPECT_NEAR(field->solver.capacity(13), dx2 * 1800 * 1.05f * 12 / 3.6f, 1e-3);
    EXPECT_NEAR(field->solver.capacity(14), dx2 * 1800 * 1.05f * 12 / 3.6f, 1e-3);
}

TEST(Grid, InterfaceOfIdenticalCellsEqualsTheInnerConductance) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 100, 4);
    AddTestLayer(*field, 100, 200, 4);
    field->BoundaryCheck();
    field->CoordinatesCheck();
    ASSERT_EQ(Prepare(*field), 1);
    EXPECT_FLOAT_EQ(field->solver.conductance(4), field->solver.conductance(3));
}

TEST(Grid, OneDivisionLayerLinksOnlyThroughItsFaces) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 100, 2);
    AddTestLayer(*field, 100, 150, 1, test::kMortar);
    AddTestLayer(*field, 150, 250, 2);
    field->BoundaryCheck();
    field->CoordinatesCheck();
    ASSERT_EQ(Prepare(*field), 1);
    EXPECT_FLOAT_EQ(field->solver.conductance(2), 2.0f / (0.05f / 0.81f + 0.05f / 0.93f));
    EXPECT_FLOAT_EQ(field->solver.conductance(3), 2.0f / (0.05f / 0.93f + 0.05f / 0.81f));
}

TEST(Grid, SurfaceEdgeKinds) {
    auto field = TwoLayerSection();
    field->BoundaryCheck();
    field->CoordinatesCheck();
    field->layerSet.layers[0].edgeType[0] = 2;
    field->layerSet.layers[1].edgeType[2] = 1;
    ASSERT_EQ(Prepare(*field), 1);
    EXPECT_EQ(field->solver.conductance(0), 0.0f);
    EXPECT_FLOAT_EQ(field->solver.conductance(14), 2 * 0.93f / 0.01f);

    const auto refusal = [&] {
        return field->PrepareSolver(DesignSection::AsEntered(field->layerSet), field->innerCoefficient,
                                    field->outerCoefficient);
    };
    field->layerSet.layers[0].edgeType[0] = 0;
    EXPECT_EQ(refusal().messages, std::vector<std::string>{"第 0 个矩形的左边界条件设置有错 ! （0）"});
    field->layerSet.layers[0].edgeType[0] = 3;
    field->layerSet.layers[1].edgeType[2] = 4;
    EXPECT_EQ(refusal().messages, std::vector<std::string>{"第 1 个矩形的右边界条件设置有错 ! （4）"});
}

} // namespace
} // namespace zelvin
