#pragma once
// The one gate for table input: card presses, stock taps and the play buttons act only while it is set.

class Config {
  public:
    // Cleared by every overlay that covers the table, set again when it goes away.
    static bool IsClickCard;
};
