#pragma once
// The hints every maintenance window's navigator shows, button by button.

namespace data {
class Navigator;
}

namespace zones {

void setRecordHints(data::Navigator& navigator);

} // namespace zones
