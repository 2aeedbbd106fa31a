/*
 * Checks how the choice between GPU and software drawing is made, with plain values in place of a
 * real device. A table feeds DecideRenderer a choice, whether a graphics device exists and the
 * name OpenGL gave its renderer, then compares the verdict and looks for a telling phrase in the
 * reason. WorthTryingGpu, the question asked before OpenGL is tried, gets a test of its own. The
 * two must agree: a case that ends on the GPU must also have been worth trying.
 */
#include "engine/backend/RendererChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "TestCaseNames.h"

namespace {

using engine::RendererChoice;

struct DecisionCase {
    const char* name;
    RendererChoice choice;
    bool gpuDevice;
    std::optional<std::string> glRenderer;  // none: not tried, or none could be made
    bool gpu;
    const char* reasonMentions;

    // GoogleTest finds this by argument lookup and prints the case's name on failure instead of
    // its raw bytes.
    friend void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }
};

class RendererDecisionTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(RendererDecisionTest, PicksTheRendererAndSaysWhy) {
    const DecisionCase& c = GetParam();
    const engine::RendererDecision decision =
        engine::DecideRenderer(c.choice, c.gpuDevice, c.glRenderer);
    // Only a tried renderer has a name, so a decision for the GPU needs the attempt.
    if (c.gpu) {
        // The check runs one way only: under Auto, llvmpipe is worth trying and is still turned
        // down once its name is known.
        EXPECT_TRUE(engine::WorthTryingGpu(c.choice, c.gpuDevice));
    }
    EXPECT_EQ(decision.gpu, c.gpu);
    // Only a fragment is compared, so the wording around it may change freely.
    EXPECT_NE(decision.reason.find(c.reasonMentions), std::string::npos) << decision.reason;
}

// With nullopt even an explicit Gpu choice ends without the GPU. A software name such as llvmpipe
// is refused under Auto but accepted under Gpu.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererDecisionTest,
    testing::Values(
        DecisionCase{"AutoOnLlvmpipe", RendererChoice::Auto, true,
                     "llvmpipe (LLVM 15.0.6, 256 bits)", false, "llvmpipe"},
        DecisionCase{"AutoOnSoftpipe", RendererChoice::Auto, true, "softpipe", false, "software"},
        DecisionCase{"AutoOnSwrastInCapitals", RendererChoice::Auto, true, "Mesa SWRAST", false,
                     "SWRAST"},
        DecisionCase{"AutoOnARealGpu", RendererChoice::Auto, true, "Mesa Intel(R) UHD Graphics 620",
                     true, "Intel"},
        DecisionCase{"AutoOnAnUnnamedGpu", RendererChoice::Auto, true, "", true, "unnamed"},
        DecisionCase{"AutoWithoutOpenGl", RendererChoice::Auto, true, std::nullopt, false,
                     "no accelerated renderer"},
        DecisionCase{"GpuAskedOnLlvmpipe", RendererChoice::Gpu, true, "llvmpipe", true,
                     "--renderer gpu"},
        DecisionCase{"GpuAskedWithoutOpenGl", RendererChoice::Gpu, true, std::nullopt, false,
                     "no accelerated renderer"},
        DecisionCase{"AutoWithoutAGraphicsDevice", RendererChoice::Auto, false, std::nullopt, false,
                     "no graphics device"},
        DecisionCase{"GpuAskedWithoutAGraphicsDeviceButWithOpenGl", RendererChoice::Gpu, false,
                     "llvmpipe", true, "--renderer gpu"},
        DecisionCase{"SoftwareAskedOnARealGpu", RendererChoice::Software, true,
                     "AMD Radeon RX 6600", false, "--renderer software"}),
    PrintedCaseName());

TEST(RendererTryTest, TheGpuIsTriedWhenAskedForOrWhenAutoHasADevice) {
    using engine::WorthTryingGpu;
    // An explicit choice outweighs the missing device; Auto does not try without one.
    EXPECT_TRUE(WorthTryingGpu(RendererChoice::Gpu, false));
    EXPECT_TRUE(WorthTryingGpu(RendererChoice::Auto, true));
    EXPECT_FALSE(WorthTryingGpu(RendererChoice::Auto, false));
    EXPECT_FALSE(WorthTryingGpu(RendererChoice::Software, true));
}

}  // namespace
