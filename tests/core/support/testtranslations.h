#ifndef VYR_TESTS_CORE_TESTTRANSLATIONS_H
#define VYR_TESTS_CORE_TESTTRANSLATIONS_H

#include <QString>

// Compiles the translation sources in <dataDir>/i18n with the Qt tools and registers them
// under ":/translations/" for this process. Returns false with *error set when a tool fails.
bool registerTestTranslations(const QString &dataDir, QString *error);

#endif
