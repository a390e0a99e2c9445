#pragma once

#include "test_support.h"

#include <QString>

// A tiny catalogue for the page tests: page 0001 with two groups (G1: a matrix of one row and two
// columns, AA2 withdrawn; G2: BB10 and BB20 sharing a cell, display orders "10" and "2"), page
// 0002 with one group of two rows (CC1, CC2 with half-width katakana names), page 0003 hidden.
namespace PageFixture {

inline void writeTables(const VeltoTest::TempRoot &root)
{
    using namespace Qt::StringLiterals;
    root.write(u"veltodb/PARTS_RILOCODE_TBL.ini"_s,
               u"[RILOCODE]\r\n"
               "AA1=\"0001\",AA,0,G1,g,MG1,1,1,分類A,プレートA,t1,1,0,0,AA1.pdf,AA1-P.pdf\r\n"
               "AA2=\"0001\",AA,0,G1,g,MG1,1,2,分類A,プレートA,t2,1,1,0,AA2.pdf,AA2-P.pdf\r\n"
               "AA3=\"0001\",AA,0,G1,g,MG1,1,2,,プレートA,,1,0,0,AA3.pdf,AA3-P.pdf\r\n"
               "BB10=\"0001\",BB,1,G2,g,MG2,1,1,分類B,シャフトB,φ10,10,0,2,BB10.pdf,BB10-P.pdf\r\n"
               "BB20=\"0001\",BB,1,G2,g,MG2,1,1,分類B,シャフトB,φ20,2,0,0,BB20.pdf,BB20-P.pdf\r\n"
               "CC1=\"0002\",CC,0,G3,g,MG3,1,1,,ｶﾗｰC,,1,0,0,CC1.pdf,CC1-P.pdf\r\n"
               "CC2=\"0002\",CC,0,G3,g,MG3,2,1,,ｶﾗｰC,,1,0,0,CC2.pdf,CC2-P.pdf\r\n"
               "AA9=\"0001\",AA,0,G1,g,MG1,1,1,,プレートA,,1,0,0,AA9.pdf,AA9-P.pdf\r\n"_s);
    root.write(u"veltodb/PARTS_GROUP_TBL.ini"_s, u"[GROUP]\r\n"
                                                 "G1=G1,1,グループ1,MG1,1,2,1\r\n"
                                                 "G2=G2,2,グループ2,MG2,1,1,2\r\n"
                                                 "G3=G3,1,グループ3,MG3,2,1,1\r\n"_s);
    root.write(u"veltodb/PARTS_MATRIX_TBL.ini"_s,
               u"[MATRIX]\r\nCNT=8\r\n"
               "1=MG1,1縦軸,1,鉄\r\n2=MG1,2横軸,1,薄\r\n3=MG1,2横軸,2,厚\r\n"
               "4=MG2,1縦軸,1,鋼\r\n5=MG2,2横軸,1,細\r\n"
               "6=MG3,1縦軸,1,上\r\n7=MG3,1縦軸,2,下\r\n8=MG3,2横軸,1,幅\r\n"_s);
    root.write(u"veltodb/PARTS_PAGE_TBL.ini"_s,
               u"[PAGE_NAME]\r\nCNT=3\r\n"
               "1=\"0001\",01101-1,プレート頁,0001.jpg,1,2,0,見出し,最短2日\r\n"
               "2=\"0002\",01102-1,ｶﾗｰ頁,0002.jpg,1,0,0,,最短3日\r\n"
               "3=\"0003\",02101-1,隠しプレート頁,0003.jpg,1,0,1,,\r\n"_s);
}

} // namespace PageFixture
