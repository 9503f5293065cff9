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
    check_ = plat::CrashReporter::CheckWritable(folder);
}

void CrashReportInit::Update() {
    if (checked_ || !check_.valid()) return;
    if (check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Report();
}

CrashReportInit::~CrashReportInit() {
    if (!checked_ && check_.valid()) Report();  // waits for the check: it is a few file calls
}

void CrashReportInit::Report() {
    const std::string status = check_.get();
    checked_ = true;
    if (status != "ok")
        plat::Log::Error("Crash reporting unavailable, dependency status: " + status);
    else
        plat::Log::Info("Crash reporting ready in " + Folder());
}
