#include "ads/CrashReportInit.h"

#include <chrono>
#include <fstream>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/crash/CrashReporter.h"

std::string CrashReportInit::Folder() {
    plat::Runtime* rt = plat::Runtime::Get();
    if (!rt || rt->config().dataDir.empty()) return "";
    return rt->config().dataDir + "/crash";
}

void CrashReportInit::Start() {
    const std::string folder = Folder();
    if (folder.empty()) {
        checked_ = true;
        return;
    }
    for (const std::string& path : plat::CrashReporter::TakeReports(folder)) {
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        plat::Log::Warn("The last run crashed: report " + path + " (" + first + ")");
    }
    // The log line is written beside too: in the frame that took the answer, it cost as much as the rest.
    check_ = plat::CrashReporter::CheckWritable(folder, [folder](const std::string& status) {
        if (status != "ok")
            plat::Log::Error("Crash reporting unavailable, dependency status: " + status);
        else
            plat::Log::Info("Crash reporting ready in " + folder);
    });
}

void CrashReportInit::Update() {
    if (checked_ || !check_.valid()) return;
    if (check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    check_.get();
    checked_ = true;
}

CrashReportInit::~CrashReportInit() {
    if (!checked_ && check_.valid()) check_.wait();  // its log line first: it is a few file calls
}
