#include "system/install_record.h"

#include "platform/setup_error.h"

using namespace InstallRecord;

namespace {
void writeValue(Registry& registry, const QString& key, const QString& name, const QString& text) {
    if (!registry.writeString(key, name, text))
        throw SetupError(QStringLiteral("Failed to set data for '%1'").arg(name));
}
} // namespace

QString Read_Root_Dir(const Registry& registry) {
    const Registry::Value value = registry.readString(GameKey, RootDirName);
    switch (value.status) {
    case Registry::ReadStatus::Found:
        return value.text;
    case Registry::ReadStatus::NotAString:
        throw SetupError(QStringLiteral("Invalid data type for '%1'").arg(RootDirName));
    case Registry::ReadStatus::Missing:
        break;
    }
    return {};
}

void Write_Install_Record(Registry& registry, const SharedState& state) {
    writeValue(registry, GameKey, RootDirName, state.TargetDir);
    writeValue(registry, UninstallKey, DisplayNameName, DisplayName);
    writeValue(registry, UninstallKey, UninstallStringName, state.SourceRoot + UninstallerFile);
}
