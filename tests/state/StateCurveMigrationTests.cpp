/*
 * Checks how state in the older curve model is turned into the current curveTaper and curveFocus
 * parameters on restore. The older model stores a "curve" shape number and a "curveShape" amount,
 * either as PARAM children or as root properties. The parameterised cases cover shape rounding and
 * clamping, amount clamping and missing values. The single tests cover new values already written
 * at the root, trees without a version, trees at version 2, and the migration function called on
 * its own.
 */
#include "ProcessorFixture.h"
#include "ParameterIDs.h"
#include "StateMigrations.h"

#include <optional>

namespace
{
using TreadmoorStateBlocks::removeParameter;
using TreadmoorStateBlocks::setParameter;

// Root property naming the curve model of a tree; the tests expect 2 after every restore.
const juce::Identifier curveModelVersion { "curveModelVersion" };

class CurveMigrationTest : public ProcessorFixture
{
protected:
    // Removes both older values, so each case stores only what it names and an absent optional
    // really is absent.
    static juce::ValueTree withoutOlderCurve (juce::ValueTree tree)
    {
        removeParameter (tree, "curve");
        removeParameter (tree, "curveShape");
        return tree;
    }

    static int countParameters (const juce::ValueTree& tree, const juce::String& id)
    {
        int count = 0;

        // Counts every child with a matching id, so a migration that adds a second PARAM for an
        // existing id shows up as 2, not 1.
        for (const auto& child : tree)
            count += child.getProperty ("id").toString() == id ? 1 : 0;

        return count;
    }

    // The live tree after a restore is in the current form whatever was loaded.
    void expectCurrentCurveModel()
    {
        const auto& state = processor.getValueTreeState().state;

        EXPECT_EQ ((int) state.getProperty (curveModelVersion), 2);

        // Neither older ID may survive the restore, either as a child or as a root property.
        for (auto* id : { "curve", "curveShape" })
        {
            EXPECT_EQ (countParameters (state, id), 0) << id;
            EXPECT_FALSE (state.hasProperty (id)) << id;
        }

        // Each new ID must appear as exactly one child, and a value that was written at the root
        // must have been moved into that child.
        for (auto* id : { ParameterIDs::curveTaper, ParameterIDs::curveFocus })
        {
            EXPECT_EQ (countParameters (state, id), 1) << id;
            EXPECT_FALSE (state.hasProperty (id)) << id;
        }
    }

    void expectCurve (float taper, float focus)
    {
        // Compares in real units with a small tolerance, because the stored parameter values need
        // not equal the migration's exact output (see the last test).
        EXPECT_NEAR (valueOf (ParameterIDs::curveTaper), taper, 0.0005f);
        EXPECT_NEAR (valueOf (ParameterIDs::curveFocus), focus, 0.0005f);
    }
};

struct OlderCurveCase
{
    const char* name;
    std::optional<double> curve;
    std::optional<double> shape;
    // When true, the older values are written as root properties instead of PARAM children.
    bool asRootProperties;
    float taper;
    float focus;
};

class OlderCurveModel : public CurveMigrationTest,
                        public testing::WithParamInterface<OlderCurveCase> {};

TEST_P (OlderCurveModel, BecomesTaperAndFocus)
{
    const auto c = GetParam();
    auto tree = withoutOlderCurve (TreadmoorStateBlocks::olderCurveModel());

    const auto store = [&] (const char* id, std::optional<double> value)
    {
        // An empty optional writes nothing, so that value falls back to its default.
        if (! value.has_value())
            return;

        if (c.asRootProperties)
            tree.setProperty (id, *value, nullptr);
        else
            setParameter (tree, id, *value);
    };

    store ("curve", c.curve);
    store ("curveShape", c.shape);
    restore (tree);

    expectCurve (c.taper, c.focus);
    expectCurrentCurveModel();
}

// The expectations lie on straight lines in the amount. Shape 2 gives 0.5 → -0.64 and -1 → -0.46,
// which is taper = -0.12 × amount - 0.58. Shape 1 gives -1 → 0.26, 0 → 0.42 and 1 → 0.58. Shape
// 2.6 rounds to 3, an amount of 2 clamps to 1, shape 9 counts as 4, and shape -3 counts as 0.
INSTANTIATE_TEST_SUITE_P (StateMigration, OlderCurveModel, testing::Values (
    OlderCurveCase { "Shape2", 2.0, 0.5, false, -0.64f, -0.15f },
    OlderCurveCase { "Shape2AsRootProperties", 2.0, 0.5, true, -0.64f, -0.15f },
    OlderCurveCase { "Shape2FullyNegative", 2.0, -1.0, false, -0.46f, -0.15f },
    OlderCurveCase { "Shape4TakesTheAmountsMagnitude", 4.0, -0.6, false, 0.0f, 0.66f },
    OlderCurveCase { "Shape0IsFlat", 0.0, 0.8, false, 0.0f, 0.0f },
    OlderCurveCase { "Shape1FullyNegative", 1.0, -1.0, true, 0.26f, 0.0f },
    OlderCurveCase { "Shape3AmountClampedToOne", 3.0, 2.0, false, 0.9f, 0.18f },
    OlderCurveCase { "FractionalShapeRounds", 2.6, 0.0, false, 0.72f, 0.18f },
    OlderCurveCase { "ShapeAbove4CountsAs4", 9.0, 0.0, false, 0.0f, 0.45f },
    OlderCurveCase { "NegativeShapeCountsAs0", -3.0, 0.7, true, 0.0f, 0.0f },
    OlderCurveCase { "NothingStoredMeansShape1", std::nullopt, std::nullopt, false, 0.42f, 0.0f },
    OlderCurveCase { "OnlyTheAmountStored", std::nullopt, 1.0, false, 0.58f, 0.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (CurveMigrationTest, NonFiniteAmountCountsAsMinusOne)
{
    auto tree = withoutOlderCurve (TreadmoorStateBlocks::olderCurveModel());
    setParameter (tree, "curve", 1);
    // The amount is the text "nan". Counted as -1 with shape 1, it gives taper 0.26, the same as
    // Shape1FullyNegative.
    setParameter (tree, "curveShape", "nan");
    restore (tree);

    expectCurve (0.26f, 0.0f);
}

TEST_F (CurveMigrationTest, RootPropertyTaperWinsOverTheOlderShape)
{
    auto tree = TreadmoorStateBlocks::olderCurveModel();
    // A curveTaper already at the root is kept as given, while focus is still derived from the
    // older values.
    tree.setProperty (ParameterIDs::curveTaper, 0.2, nullptr);
    restore (tree);

    expectCurve (0.2f, -0.15f);
    expectCurrentCurveModel();
}

TEST_F (CurveMigrationTest, RootPropertyFocusWinsOverTheOlderShape)
{
    auto tree = TreadmoorStateBlocks::olderCurveModelWithRootProperties();
    tree.setProperty (ParameterIDs::curveFocus, -0.5, nullptr);
    restore (tree);

    expectCurve (-0.64f, -0.5f);
    expectCurrentCurveModel();
}

TEST_F (CurveMigrationTest, BothChildrenWithoutAVersionKeepTheirValues)
{
    auto tree = TreadmoorStateBlocks::current();
    // Only the version is dropped. Both new children are still present, so they keep the current
    // tree's values (taper 1.0, focus 0.0), and the older child and the root values are ignored.
    // The current tree's program 3 must also survive.
    tree.removeProperty (curveModelVersion, nullptr);
    setParameter (tree, "curve", 2);
    tree.setProperty ("curveShape", 0.5, nullptr);
    tree.setProperty (ParameterIDs::curveTaper, -0.9, nullptr);
    tree.setProperty (ParameterIDs::curveFocus, 0.9, nullptr);
    restore (tree);

    expectCurve (1.0f, 0.0f);
    expectCurrentCurveModel();
    EXPECT_EQ (processor.getPrograms().status().current, 3);
}

TEST_F (CurveMigrationTest, CurrentVersionMissingOneChildDerivesOnlyThatOne)
{
    auto tree = TreadmoorStateBlocks::current();
    removeParameter (tree, ParameterIDs::curveFocus);
    // The tree is at version 2 but curveFocus is missing, so only focus is derived. Shape 4 with
    // no amount stored gives 0.45, as in ShapeAbove4CountsAs4, and taper keeps the tree's 1.0.
    setParameter (tree, "curve", 4);
    restore (tree);

    expectCurve (1.0f, 0.45f);
    expectCurrentCurveModel();
}

TEST_F (CurveMigrationTest, CurrentTreeIsLeftUntouched)
{
    auto tree = TreadmoorStateBlocks::current();
    setParameter (tree, "curve", 2);
    tree.setProperty (ParameterIDs::curveFocus, 0.9, nullptr);
    // ValueTree copies share their data, so a deep copy is needed for the comparison to see any
    // change the migration makes in place.
    const auto before = tree.createCopy();

    StateMigrations::migrateOlderCurveModel (tree);

    EXPECT_TRUE (tree.isEquivalentTo (before));
}

TEST_F (CurveMigrationTest, MigrationIsExactBeforeTheParametersRound)
{
    auto tree = TreadmoorStateBlocks::olderCurveModel();
    setParameter (tree, "curveShape", 0.3);

    // Called directly, without a restore, so the PARAM values read below are the migration's exact
    // output.
    StateMigrations::migrateOlderCurveModel (tree);

    auto taper = tree.getChildWithProperty ("id", ParameterIDs::curveTaper);
    auto focus = tree.getChildWithProperty ("id", ParameterIDs::curveFocus);
    ASSERT_TRUE (taper.isValid());
    ASSERT_TRUE (focus.isValid());
    EXPECT_EQ (taper.getType().toString(), "PARAM");
    // Amount 0.3 on the shape-2 line gives -0.12 × 0.3 - 0.58 = -0.616, compared as the same float
    // expression.
    EXPECT_FLOAT_EQ ((float) taper.getProperty ("value"), -0.12f * 0.3f - 0.58f);
    EXPECT_FLOAT_EQ ((float) focus.getProperty ("value"), -0.15f);
    EXPECT_EQ ((int) tree.getProperty (curveModelVersion), 2);
}
}
