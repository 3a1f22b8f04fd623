/*
 * Checks the two halves of a click on the navigation picture: navigationRow turns a pixel into a
 * row number, with 0 for a miss, and navigationStep turns a section and that row into an action, a
 * page index and a picture. Both are held to tables, so a changed layout has to be changed here
 * too.
 */
#include <gtest/gtest.h>

#include "shell/Navigation.h"

using shell::NavPicture;
using K = shell::NavStep::Kind;

TEST(Navigation, RowsByPixel) {
    struct Case {
        int x, y, row;
    };
    // Points pair up around the edges, which are inclusive: x hits from 10 to 176, and row 1
    // covers y 51 to 94, so (100, 94) gives 1 and (100, 95) gives 0.
    const Case cases[] = {
        {9, 60, 0},    {10, 60, 1},   {176, 60, 1},  {177, 60, 0},  {10, 50, 0},   {10, 51, 1},
        {100, 94, 1},  {100, 95, 0},  {100, 130, 0}, {100, 131, 2}, {100, 174, 2}, {100, 175, 0},
        {100, 211, 3}, {100, 254, 3}, {100, 255, 0}, {100, 291, 4}, {100, 334, 4}, {100, 370, 0},
        {100, 371, 5}, {100, 414, 5}, {100, 415, 0}, {0, 0, 0},     {-5, 60, 0},   {176, 414, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::navigationRow(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(Navigation, WhatEachRowOfEachSectionDoes) {
    struct Case {
        int section, row;
        K kind;
        int page;
        NavPicture picture;
    };
    // Page is -1 for steps that carry no page index; MemberTree has a kind of its own and still
    // names page 2.
    const Case cases[] = {
        {1, 1, K::Page, 0, NavPicture::S1R1}, {1, 2, K::MemberStatistics, -1, NavPicture::S1R2},
        {2, 1, K::Page, 1, NavPicture::S2R1}, {2, 2, K::MemberTree, 2, NavPicture::S2R2},
        {3, 1, K::Page, 3, NavPicture::S3R1}, {3, 2, K::ExpiryReminders, -1, NavPicture::S3R2},
        {4, 1, K::Page, 4, NavPicture::S4R1}, {4, 2, K::Page, 5, NavPicture::S4R2},
        {4, 3, K::Page, 6, NavPicture::S4R3}, {4, 4, K::Page, 7, NavPicture::S4R4},
        {4, 5, K::Page, 8, NavPicture::S4R5},
    };
    for (const Case& c : cases) {
        const shell::NavStep s = shell::navigationStep(c.section, c.row);
        EXPECT_EQ(s.kind, c.kind) << c.section << "/" << c.row;
        EXPECT_EQ(s.page, c.page) << c.section << "/" << c.row;
        EXPECT_EQ(s.picture, c.picture) << c.section << "/" << c.row;
    }
    // Sections 1 to 3 have two rows, yet a click can still land on the pixels of rows 3 to 5.
    for (int section = 1; section <= 3; ++section)
        for (int row = 3; row <= 5; ++row)
            EXPECT_EQ(shell::navigationStep(section, row).kind, K::Nothing) << section << "/" << row;
    EXPECT_EQ(shell::navigationStep(4, 0).kind, K::Nothing);
}
