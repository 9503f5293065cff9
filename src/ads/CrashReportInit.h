#pragma once
// Starts crash reporting with the main scene: reports left by an earlier run are logged, and the crash
// folder of the data folder is checked for writing beside the loop, where its log line is written too
// (an error names what failed). Nothing waits for it, except a run that ends first: its log still says
// how the check went.
#include <future>
#include <string>

#include "platform/Component.h"

class CrashReportInit : public plat::Component {
  public:
    // "<data folder>/crash"; empty when the run has no data folder.
    static std::string Folder();

    ~CrashReportInit() override;
    void Start() override;
    void Update() override;
    bool checked() const { return checked_; }

  private:
    std::future<std::string> check_;
    bool checked_ = false;
};
