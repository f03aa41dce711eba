// The rules under the cost of goods detail: the work record's layout, the sort keys and
// their record numbers, the department a line belongs to, and the internal sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "margstat/cost_detail.h"

namespace {

TEST(DetailKeys, TheRecordNumberPartWidensOnlyPast9999) {
    struct Case {
        int32_t largest, record;
        const char* key;
    };
    const Case cases[] = {
        {6, 2, "HAM100       2   "},          {9999, 9999, "HAM100       9999"},
        {10000, 10000, "HAM100       10000"},  // cut to 5 this would read back as 1000
        {10000, 7, "HAM100       7    "},     {123456, 123456, "HAM100       123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The width comes from the largest record number and not from this record's own, so the
        // keys of one run share one length: with 10000 as the largest, record 7 is padded to the
        // same 18 characters as record 10000.
        const std::string key =
            margstat::SortKeyLine("HAM100", c.record, margstat::KeyNumberWidth(c.largest));
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(margstat::KeyRecord(key), c.record);
    }
    // The width counts a leading blank plus the digits, and 5 is the least it gives: 9999 needs 1
    // + 4, 10000 needs 1 + 5.
    EXPECT_EQ(margstat::KeyNumberWidth(1), 5);
    EXPECT_EQ(margstat::KeyNumberWidth(9999), 5);
    EXPECT_EQ(margstat::KeyNumberWidth(10000), 6);
}

TEST(DetailDepartment, ALineBelongsToExactlyOneDepartment) {
    frame::DepartmentFiles d;
    d.DepartmentNames[1] = "HARDWARE";
    d.DepartmentNames[2] = "";  // empty names match nothing
    d.DepartmentNames[3] = "PAINT";
    d.DepartmentNames[4] = "PAINT       ";  // a second PAINT: the first takes the line
    d.DepartmentNames[5] = "            ";
    d.DepartmentNames[60] = "MISC";
    struct Case {
        const char* name;
        int department;
    };
    // Trailing blanks do not matter, but case does. A name that is empty or starts with a blank
    // goes to 60, even though slots 2 and 5 are blank too; 0 means that no department matched.
    const Case cases[] = {
        {"HARDWARE    ", 1}, {"PAINT", 3},  {"            ", 60}, {"", 60},
        {" PAINT", 60},      {"GARDEN", 0}, {"MISC        ", 60}, {"hardware", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(margstat::DetailDepartment(d, c.name), c.department);
    }
}

TEST(DetailWorkRecord, FieldsAtTheirColumns) {
    margstat::DetailWorkRecord r;
    r.StockNumber = "HAM100";
    r.Description1 = "CLAW HAMMER 16OZ";
    r.Description2 = "STEEL";
    r.Vendor = "ACME T";
    r.DepartmentName = "HARDWARE";
    r.Quantity = 2;
    r.AverageCost = 4.5f;
    r.UnitPrice = 12.25f;
    r.InvoiceNumber = "1000";
    r.InvoiceDate = "12/30/23";
    const std::string bytes = margstat::PackDetailRecord(r);
    // Fields follow each other without separators, so a full vendor runs into the department name.
    // A positive number starts with a blank. The fields take 108 characters and the blank tail 20,
    // 128 in all.
    EXPECT_EQ(bytes,
              "HAM100      CLAW HAMMER 16OZ   STEEL              ACME THARDWARE     2     "
              "4.5       12.25    1000  12/30/23" +
                  std::string(20, ' '));
    const margstat::DetailWorkRecord back = margstat::UnpackDetailRecord(bytes);
    EXPECT_EQ(back.Quantity, 2);
    EXPECT_EQ(back.AverageCost, 4.5f);
    EXPECT_EQ(back.UnitPrice, 12.25f);
    EXPECT_EQ(back.InvoiceDate, "12/30/23");
}

TEST(DetailSort, BubbleSortInByteOrder) {
    // The whole key is compared, so equal stock numbers fall back on the record number as text: "A
    // 2" comes before "A    4", but a record 10 would come before a record 2.
    const std::vector<std::vector<std::string>> inputs = {
        {"A    2", "B    3", "C    4"},
        {"C    4", "B    3", "A    2"},
        {"B    5", "A    2", "B    3", "A    4"},
    };
    const std::vector<std::vector<std::string>> sorted = {
        {"A    2", "B    3", "C    4"},
        {"A    2", "B    3", "C    4"},
        {"A    2", "A    4", "B    3", "B    5"},
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::vector<std::string> keys = inputs[i];
        EXPECT_TRUE(margstat::BubbleSortKeys(keys, {}));
        EXPECT_EQ(keys, sorted[i]);
    }
    // A callback returning true stops the sort, which then reports false; the order of the keys
    // after that is left unchecked.
    std::vector<std::string> keys = {"C", "B", "A"};
    EXPECT_FALSE(margstat::BubbleSortKeys(keys, [] { return true; }));
}

}  // namespace
