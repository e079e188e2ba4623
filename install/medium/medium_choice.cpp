#include "install/medium/medium_choice.h"

#include "install/medium/disc_image.h"
#include "install/medium/medium.h"

namespace {
// Why the image at path cannot be read; empty when it can be.
QString imageRefusal(const QString& path) {
    QString why;
    return DiscImage::open(path, &why) ? QString() : why;
}
} // namespace

QString MediumMessages::whereLooked(const MediumSearch& search) {
    const auto named = [&](const QString& folder) {
        return search.silent.contains(folder) ? folder + NoAnswer : folder;
    };
    QString text = "找不到遊戲光碟，下列地方都沒有 " + GameProgram + "：\n";
    // A folder that did not answer is not looked at again: the look would hang as the first did.
    const QString image =
        search.silent.contains(search.startFolder) ? QString() : Image_Path(search.startFolder);
    text += (!search.fromArgument ? "　目前的目錄 "
             : !image.isEmpty()   ? "　指定的光碟映像檔 "
                                  : "　指定的目錄 ") +
            named(search.startFolder) + "\n";
    if (search.fromArgument && !image.isEmpty())
        if (const QString why = imageRefusal(image); !why.isEmpty())
            text += "　" + why + "\n";
    if (!search.mountRoots.isEmpty()) {
        text += "　已掛載的光碟及 " + search.mountRoots.join("、") + " 下的磁碟：";
        text += search.mountPoints.isEmpty() ? QString("沒有\n") : QString("\n");
        for (const QString& point : search.mountPoints)
            text += "　　" + named(point) + "\n";
    }
    // A medium used before, now gone silent, is in none of the places above.
    for (const QString& folder : search.silent) {
        if (folder != search.startFolder && !search.mountPoints.contains(folder))
            text += "　先前使用的目錄 " + named(folder) + "\n";
    }
    if (!search.silent.isEmpty())
        text += "沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n";
    return text;
}

QString MediumMessages::chooseFilter() {
    QStringList patterns{GameProgram};
    for (const QString& suffix : ImageSuffixes)
        patterns << "*." + suffix;
    return "遊戲光碟 (" + patterns.join(' ') + ")";
}

QString MediumMessages::notFound(const MediumSearch& search) {
    QStringList suffixes;
    for (const QString& suffix : ImageSuffixes)
        suffixes << "." + suffix;
    return whereLooked(search) + "請按 OK，再選擇遊戲光碟上的 " + GameProgram + " 或光碟映像檔（" +
           suffixes.join("、") + "）。";
}

QString MediumMessages::notAMedium(const QString& folder) {
    if (const QString image = Image_Path(folder); !image.isEmpty()) {
        const QString why = imageRefusal(image);
        return "這個檔案不是可以讀取、含有 " + GameProgram + " 的光碟映像檔，不是遊戲光碟：\n" +
               folder + (why.isEmpty() ? QString() : "\n" + why);
    }
    return "這個目錄沒有 " + GameProgram + "，不是遊戲光碟：\n" + folder;
}

std::optional<QString> Choose_Medium(const MediumSearch& search, MediumAsker& asker,
                                     ErrorBox& errors) {
    if (search.media.size() == 1)
        return search.media.first();
    if (search.media.size() > 1) {
        const std::optional<QString> picked = asker.pickMedium(search.media);
        // Only a medium of the list is taken, whatever the asker hands back.
        if (picked && search.media.contains(*picked))
            return picked;
        return std::nullopt;
    }
    const std::optional<QString> chosen = asker.chooseFolder(MediumMessages::notFound(search));
    if (!chosen)
        return std::nullopt;
    if (!Holds_Game(*chosen)) {
        errors.show(MediumMessages::notAMedium(*chosen));
        return std::nullopt;
    }
    return As_Source_Dir(*chosen);
}
