.pragma library

// A small installation for the installation screen tests.
// Panel 0: loop 0 holds devices 1.1 (MCP, zone 1), 1.2 (smoke, zone 1), a two-input module
// on 1.3 and 1.4 (zone 2) and a sounder output 1.5 (zone 2); loop 1 holds 2.1 (heat, zone 3).
// Zones (shown 1-based): 1 "Entrance" in area 1, 2 "Office" in area 2, 3 "warehouse" in area 2,
// 7 "Kitchen" in area 4. Areas: 1 "Ground floor", 2 "First floor", 4 "Annex".
// Group 1 "Sirens" holds device 1.5; group 2 "Spare" is empty. Virtual module 1 "Night mode".
function small() {
    return JSON.stringify({
        settings: { txt: "site", flags: 1 },
        panels: { "0": {
            settings: { txt: "Main panel", flags: 1, slots: {} },
            devices: {
                "0": {
                    "1": { txt: "Lobby MCP", flags: 1, zone: 0, "class": 1 },
                    "2": { txt: "", flags: 1, zone: 0, "class": 2 },
                    "3": { txt: "Door A", flags: 1, zone: 1, "class": 5, ctype: [2, 0] },
                    "4": { txt: "Door B", flags: 1, zone: 1, "class": 5, ctype: [2, 1] },
                    "5": { txt: "Bell", flags: 5, zone: 1, "class": 6 }
                },
                "1": { "1": { txt: "Store heat", flags: 1, zone: 2, "class": 3 } }
            },
            zones: {
                "0": { txt: "Entrance", flags: 1, area: 0 },
                "1": { txt: "Office", flags: 1, area: 1 },
                "2": { txt: "warehouse", flags: 1, area: 1 },
                "6": { txt: "Kitchen", flags: 1, area: 3 }
            }
        } },
        areas: { "0": { txt: "Ground floor", flags: 1 }, "1": { txt: "First floor", flags: 1 },
                 "3": { txt: "Annex", flags: 1 } },
        groups: { "0": { txt: "Sirens", flags: 1, type: 1, ent: [[0, 5]] },
                  "1": { txt: "Spare", flags: 1, type: 0 } },
        vmodules: { "0": { txt: "Night mode", flags: 1 } }
    })
}

// small() with device 2 of loop 1 in a zone 4 "Stairs" of area 1: devices 1.1.1, 1.0.5 and
// 1.0.2 lie in zones 3, 2 and 4, of areas 2, 2 and 1.
function smallWithStairs() {
    var doc = JSON.parse(small())
    var panel = doc.panels["0"]
    panel.zones["3"] = { txt: "Stairs", flags: 1, area: 0 }
    panel.devices["0"]["2"].zone = 3
    return JSON.stringify(doc)
}

// A loop `loop` of panel 0 holding `count` plain devices on addresses 1..count.
function fullLoop(count, loop) {
    var devices = {}
    for (var i = 1; i <= count; ++i)
        devices[String(i)] = { txt: "d" + i, flags: 1, zone: 0, "class": 1 }
    var loops = {}
    loops[String(loop || 0)] = devices
    return JSON.stringify({
        settings: { txt: "site", flags: 1 },
        panels: { "0": { settings: { txt: "P", flags: 1, slots: {} }, devices: loops,
                         zones: { "0": { txt: "z", flags: 1, area: 0 } } } },
        areas: { "0": { txt: "a", flags: 1 } }, groups: {}, vmodules: {}
    })
}

// Two panels as a project file of program version `version`: devices 1.1 and 1.2 of loop 1
// and zone 1 on each, panel 1 "Panel A" with "smoke A n", panel 2 "Panel B" with "MCP B n";
// no rules yet.
function twoPanelProject(version) {
    var panels = {}
    var names = [["Panel A", "smoke A", 2], ["Panel B", "MCP B", 1]]
    for (var p = 0; p < names.length; ++p) {
        panels[String(p)] = {
            settings: { txt: names[p][0], flags: 1, slots: {} },
            devices: { "0": { "1": { txt: names[p][1] + " 1", flags: 1, zone: 0, "class": names[p][2] },
                              "2": { txt: names[p][1] + " 2", flags: 1, zone: 0, "class": names[p][2] } } },
            zones: { "0": { txt: "Zone " + names[p][0], flags: 1, area: 0 } }
        }
    }
    panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
    return JSON.stringify({
        settings: { txt: "Two-panel site", flags: 0, autosave: 0, date: "", version: version },
        panels: panels,
        areas: { "0": { txt: "Ground", flags: 1 } }, groups: {}, vmodules: {}
    })
}

// Panel 2 alone as a project file of program version `version`: devices 1.1 "Annex MCP" and
// 1.2 "Annex smoke" of loop 1 in zone 1 "Annex hall"; no rules yet.
function secondPanelProject(version) {
    return JSON.stringify({
        settings: { txt: "Annex site", flags: 0, autosave: 0, date: "", version: version },
        panels: {
            "0": { maneuvers: { maneuvers: {}, causes: {}, effects: {} } },
            "1": { settings: { txt: "Annex panel", flags: 1, slots: {} },
                   devices: { "0": { "1": { txt: "Annex MCP", flags: 1, zone: 0, "class": 1 },
                                     "2": { txt: "Annex smoke", flags: 1, zone: 0, "class": 2 } } },
                   zones: { "0": { txt: "Annex hall", flags: 1, area: 0 } } }
        },
        areas: { "0": { txt: "Annex", flags: 1 } }, groups: {}, vmodules: {}
    })
}

// small() as a project file of program version `version`, with descriptions near the longest
// the store takes, and three maneuvers whose rule texts therefore wrap in the maneuver screens'
// columns: each has causes on devices 1.1, 1.3 and 2.1, and effects on zone 1 (delayed) and on
// the sounder 1.5. The second maneuver is disabled.
function smallWithManeuvers(version) {
    var doc = JSON.parse(small())
    doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: version }
    var panel = doc.panels["0"]
    panel.devices["0"]["1"].txt = "Manual call point, main entry"
    panel.devices["0"]["3"].txt = "Input module, north stairwell"
    panel.devices["0"]["5"].txt = "Sounder beacon, second floor"
    panel.devices["1"]["1"].txt = "Heat detector, server room B"
    panel.zones["0"].txt = "Main hall and west reception"
    var maneuvers = {}, causes = {}, effects = {}
    var sources = [[0, 1], [0, 3], [1, 1]]
    for (var m = 0; m < 3; ++m) {
        maneuvers[String(m)] = { txt: "Evacuation " + (m + 1), flags: m === 1 ? 0 : 1, panel: 0, type: 0 }
        for (var s = 0; s < sources.length; ++s)
            causes[String(3 * m + s)] = { man_id: m, dev: sources[s], evt: [1, 0], cnt: 1, flags: 0, remote: 0 }
        effects[String(2 * m)] = { man_id: m, zone: 0, cmd: 16777216, dly: 5 * (m + 1) }
        effects[String(2 * m + 1)] = { man_id: m, dev: [0, 5], cmd: 16777216, dly: 0 }
    }
    panel.maneuvers = { maneuvers: maneuvers, causes: causes, effects: effects }
    return JSON.stringify(doc)
}
