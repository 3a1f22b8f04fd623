// Shell rules: the navigation picture's states and where a press leads.
#pragma once

namespace shell {

// The eleven pictures of the navigation area, one per (section, row) state.
enum class NavPicture { S1R1, S1R2, S2R1, S2R2, S3R1, S3R2, S4R1, S4R2, S4R3, S4R4, S4R5 };

// The picture of a section's row (row 1 for the rows a section does not have).
NavPicture navPicture(int section, int row);

// Row 1 to 5 under a click at (x, y) of the navigation picture, 0 when the
// click falls outside the useful width or between rows.
int navigationRow(int x, int y);

// What a row of a section does.
struct NavStep {
    enum class Kind {
        Nothing,
        Page,              // show `picture` and page `page`
        MemberStatistics,  // show s1r2, gate "会员情况统计", open the statistics, back to s1r1
        MemberTree,        // show s2r2, page 2, rebuild the member tree
        ExpiryReminders,   // show s3r2, open today's expiry reminders, back to s3r1
    };
    Kind kind = Kind::Nothing;
    int page = -1;
    NavPicture picture = NavPicture::S1R1;
};

NavStep navigationStep(int section, int row);

}  // namespace shell
