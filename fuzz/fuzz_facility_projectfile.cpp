// Project-file bytes, plain or scrambled, decoded and applied over a sample installation.
//
// Besides "no crash": bytes that are refused (ErrorProcessingData) leave the installation as
// it was; an accepted file, saved and read back, gives the same installation.
//
// Seeds: fuzz/seeds/fuzz_facility_projectfile, the sample written plain and scrambled
// (VYR_FUZZ_WRITE_SAMPLE, VYR_FUZZ_SCRAMBLED=1).
#include "support/installation.h"

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    buildSampleInstallation();
    writeSampleIfAsked(ProjectFile::encode(installationDocument(), qEnvironmentVariableIsSet("VYR_FUZZ_SCRAMBLED")));
    const QByteArray before = installationText();

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const EntityBuilder::Status status = EntityBuilder::processBytes(input);
    if (status == EntityBuilder::ErrorProcessingData) {
        if (installationText() != before)
            violated("a refused project file changed the installation", input);
        return 0;
    }

    checkSavedAndLoaded("a saved installation was refused on loading", "a saved installation read back differs");
    return 0;
}
